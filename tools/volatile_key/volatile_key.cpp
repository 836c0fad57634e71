// volatile_key.exe: makes a key of the current user's registry that lasts only while the
// registry is loaded. The system makes no lasting key below such a key, so a program that
// creates one there is refused, as a missing right or a policy would refuse it.
//
//   volatile_key KEY
//
// KEY is below HKEY_CURRENT_USER. Prints "created" when the key is new, "exists" when it was
// there already (then it is left as it was, lasting or not); exits with 1 when it cannot be
// made.
#include <windows.h>

#include <cstdio>

#include "sys/win32/handles.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: volatile_key KEY\n", stderr);
        return 1;
    }
    HKEY created = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, argv[1], 0, nullptr, REG_OPTION_VOLATILE, KEY_READ,
                        nullptr, &created, &disposition) != ERROR_SUCCESS) {
        std::fputs("the key cannot be made\n", stderr);
        return 1;
    }
    const sys::win32::RegistryKey key(created);
    std::puts(disposition == REG_CREATED_NEW_KEY ? "created" : "exists");
    return 0;
}
