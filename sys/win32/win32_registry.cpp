/*
 * Reads and writes values under HKEY_CURRENT_USER, with keys and names given in UTF-8. Reads go
 * through readValue, which opens the key read-only and fetches the value's type and bytes; the
 * public readers then check the type and convert the bytes. A missing number, or any value of the
 * wrong type, throws SystemError with a message ending in the key. A missing text gives nothing.
 * Writing creates the key when it is absent, opened only for setting values.
 */
#include "sys/win32/win32_registry.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/win32/wide_text.h"
#include "sys/system_error.h"
#include "sys/win32/handles.h"

namespace sys::win32 {
namespace {

// The raw result of one query: the registry type and exactly the bytes the value holds.
struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Suffix for error messages, naming the key under HKCU.
std::string where(const std::string& key) { return " (klíč HKCU\\" + key + ")."; }

RegistryKey openForReading(const std::string& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, common::win32::wideFromUtf8(key).c_str(), 0, KEY_READ,
                      &opened) != ERROR_SUCCESS) {
        return {};
    }
    return RegistryKey(opened);
}

RegistryKey createForWriting(const std::string& key) {
    HKEY created = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, common::win32::wideFromUtf8(key).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &created,
                        nullptr) != ERROR_SUCCESS) {
        return {};
    }
    return RegistryKey(created);
}

// Opening read-only fails for a missing key, which then reads as a missing value.
std::optional<Value> readValue(const std::string& key, const std::string& name) {
    const RegistryKey opened = openForReading(key);
    if (!opened) return std::nullopt;
    const std::wstring wideName = common::win32::wideFromUtf8(name);
    Value value;
    DWORD size = 0;
    // The value may grow between asking for its size and reading it.
    for (;;) {
        // The first pass has an empty buffer, so it only learns the size: a 10-byte value sets
        // size to 10, the buffer grows to 10, and the next pass reads the bytes.
        value.data.resize(size);
        const LSTATUS status = RegQueryValueExW(opened.get(), wideName.c_str(), nullptr,
                                                &value.type, value.data.data(), &size);
        // Success can also be the size-only answer given without a buffer; the size check sends
        // that case round again instead of returning too few bytes.
        if (status == ERROR_SUCCESS && size <= value.data.size()) {
            value.data.resize(size);
            return value;
        }
        // Any other error, a missing value included, gives nothing.
        if (status != ERROR_MORE_DATA && status != ERROR_SUCCESS) return std::nullopt;
    }
}

}  // namespace

std::uint32_t Win32Registry::readCurrentUserNumber(const std::string& key,
                                                   const std::string& name) {
    const auto value = readValue(key, name);
    if (!value) throw SystemError("V registru chybí hodnota " + name + where(key));
    // A number must be REG_DWORD and exactly four bytes long.
    if (value->type != REG_DWORD || value->data.size() != sizeof(DWORD)) {
        throw SystemError("Hodnota " + name + " v registru není číslo" + where(key));
    }
    DWORD number = 0;
    std::memcpy(&number, value->data.data(), sizeof(number));
    return number;
}

std::optional<std::string> Win32Registry::readCurrentUserText(const std::string& key,
                                                              const std::string& name) {
    const auto value = readValue(key, name);
    if (!value) return std::nullopt;
    // REG_EXPAND_SZ text is returned as stored, without expanding anything.
    if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) {
        throw SystemError("Hodnota " + name + " v registru není text" + where(key));
    }
    // Stored text need not end in a terminator, and may end in several.
    std::wstring text(value->data.size() / sizeof(wchar_t), L'\0');
    // The division drops an odd trailing byte.
    std::memcpy(text.data(), value->data.data(), text.size() * sizeof(wchar_t));
    // Cuts at the first terminator, or keeps everything when there is none: 8 bytes holding a, b
    // and two zeros give 4 characters, cut to ab.
    text.resize(std::min(text.find(L'\0'), text.size()));
    return common::win32::utf8FromWide(text);
}

// True for a value of any type; a missing key or value gives false.
bool Win32Registry::currentUserValueExists(const std::string& key, const std::string& name) {
    const RegistryKey opened = openForReading(key);
    return opened && RegQueryValueExW(opened.get(), common::win32::wideFromUtf8(name).c_str(),
                                      nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool Win32Registry::writeCurrentUserNumber(const std::string& key, const std::string& name,
                                           std::uint32_t number) {
    // Creates the key if it is missing, so the key may remain even when setting the value then
    // fails.
    const RegistryKey created = createForWriting(key);
    const DWORD data = number;
    return created &&
           RegSetValueExW(created.get(), common::win32::wideFromUtf8(name).c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&data), sizeof(data)) == ERROR_SUCCESS;
}

}  // namespace sys::win32
