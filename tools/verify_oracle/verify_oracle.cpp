// Runs the programs' check of a downloaded file with the system's real cryptography, so that
// system tests can try it on files signed by the signing tool.
//
//   verify_oracle FILE MANIFEST NAME     prints "verified" (exit 0) or the refusal (exit 1)
#include <cstdio>

#include "common/win32/wide_text.h"
#include "sys/update_verifier.h"
#include "sys/win32/cng_signature_check.h"
#include "sys/win32/win32_file_system.h"

// wmain: paths with Czech letters must arrive as UTF-16, not through the ANSI code page.
int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: verify_oracle FILE MANIFEST NAME\n", stderr);
        return 2;
    }
    sys::win32::Win32FileSystem files;
    sys::win32::CngSignatureCheck crypto;
    const auto result = sys::verifyUpdate(files, crypto, common::win32::utf8FromWide(argv[1]),
                                          common::win32::utf8FromWide(argv[2]),
                                          common::win32::utf8FromWide(argv[3]));
    std::puts(result.verified ? "verified" : result.message.c_str());
    return result.verified ? 0 : 1;
}
