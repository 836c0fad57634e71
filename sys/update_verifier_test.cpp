/*
 * Runs verifyUpdate over a table of cases, each giving the file's bytes and the manifest's bytes,
 * either of which may be absent. Both go into a memory file system, which the fake signature check
 * reads too. A case passes when verification succeeds exactly for an empty expected message and
 * the message matches.
 */
#include "sys/update_verifier.h"

#include <gtest/gtest.h>

#include "sys/fake/fake_signature_check.h"
#include "sys/fake/memory_file_system.h"
#include "sys/update_public_key.h"

namespace sys {
namespace {

using fake::FakeSignatureCheck;

const std::string kFile = "C:\\Zorbit2\\zorbit2.exe.new";
const std::string kManifest = "C:\\Zorbit2\\zorbit2.exe.new.sig";
const std::string kContent = "MZ program bytes";
// A key other than the built-in one, for a manifest signed under the wrong key.
constexpr std::array<std::uint8_t, 64> kOtherKey{1, 2, 3};

// Each case changes only what it is about.
struct Signed : fake::SignedManifest {
    Signed() : fake::SignedManifest{"zorbit2.exe", kContent, std::nullopt} {}
};

// Starts from the default manifest, applies one change and renders the text, so each case differs
// from the valid one in a single field.
template <typename Change>
std::string with(Change change) {
    Signed manifest;
    change(manifest);
    return manifest.text();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Replaces only the first occurrence. When from is missing, find gives npos and replace throws
    // std::out_of_range.
    return text.replace(text.find(from), from.size(), to);
}

std::string refusal(const std::string& reason) {
    return "Soubor „zorbit2.exe“ nelze ověřit: " + reason;
}

struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> manifest;
    std::string message;  // empty when the file verifies
};

// Lets the test output name a failing case instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class UpdateVerifier : public testing::TestWithParam<Case> {};

TEST_P(UpdateVerifier, VerifiesOnlyTheSignedFile) {
    const Case& c = GetParam();
    fake::MemoryFileSystem files;
    // An absent file or manifest is simply never written, which is how the missing cases arise.
    if (c.file) files.writeFile(kFile, *c.file);
    if (c.manifest) files.writeFile(kManifest, *c.manifest);
    FakeSignatureCheck crypto(files);

    const VerificationResult result = verifyUpdate(files, crypto, kFile, kManifest, "zorbit2.exe");

    // The expected message also decides the outcome: empty means the file must verify.
    EXPECT_EQ(result.verified, c.message.empty());
    EXPECT_EQ(result.message, c.message);
}

// Changes one bit and keeps all 16 bytes, so only the hash comparison can fail.
std::string flippedByte() {
    std::string bytes = kContent;
    bytes[3] = static_cast<char>(bytes[3] ^ 1);
    return bytes;
}

// In the edited case the 17-byte file matches the edited size, yet the signature, checked first,
// fails. The CRLF case replaces only the first line break, which is already enough for parsing to
// fail. The truncated and empty files fail on size before any hashing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateVerifier,
    testing::Values(
        Case{"valid", kContent, Signed{}.text(), ""},
        Case{"name_in_other_case", kContent, with([](Signed& m) { m.name = "ZORBIT2.exe"; }), ""},
        Case{"missing_manifest", kContent, std::nullopt, refusal("chybí podepsaný popis.")},
        Case{"garbled_manifest", kContent, replaced(Signed{}.text(), "\n", "\r\n"),
             refusal("podepsaný popis je poškozený.")},
        Case{"other_key", kContent, with([](Signed& m) { m.key = kOtherKey; }),
             refusal("podpis není platný.")},
        Case{"edited_after_signing", kContent + "!",
             replaced(Signed{}.text(), "size=16", "size=17"), refusal("podpis není platný.")},
        Case{"other_file", kContent, with([](Signed& m) { m.name = "gorlan.exe"; }),
             refusal("popis patří jinému souboru („gorlan.exe“).")},
        Case{"missing_file", std::nullopt, Signed{}.text(), refusal("soubor nelze přečíst.")},
        Case{"signed_wrong_size", kContent, with([](Signed& m) { m.size = 17; }),
             refusal("velikost nesouhlasí.")},
        Case{"truncated", kContent.substr(0, 15), Signed{}.text(), refusal("velikost nesouhlasí.")},
        Case{"empty", "", Signed{}.text(), refusal("velikost nesouhlasí.")},
        Case{"flipped_byte", flippedByte(), Signed{}.text(),
             refusal("obsah nesouhlasí s podpisem.")}),
    [](const testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace sys
