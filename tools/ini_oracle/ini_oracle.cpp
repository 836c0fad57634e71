// Reads and writes INI files both with the system's profile-string functions and with our
// own INI code, so that tests can compare the two on the same files. Names and values travel
// as hexadecimal code page 1250 bytes, because raw 8-bit bytes do not survive a command line.
//
//   ini_oracle codepage
//   ini_oracle read FILE SECTION:KEY...             one line per query: system=HEX ours=HEX
//   ini_oracle write system|ours FILE SECTION KEY VALUE
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1250.h"
#include "common/ini_file.h"

namespace {

// Distinguishes a missing entry from an empty one.
constexpr char kDefault[] = "<default>";
constexpr DWORD kBufferSize = 2048;

std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::string systemRead(const std::string& file, const std::string& section,
                       const std::string& key) {
    std::vector<char> buffer(kBufferSize);
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), kDefault,
                                                  buffer.data(), kBufferSize, file.c_str());
    return std::string(buffer.data(), length);
}

std::string oursRead(const std::string& file, const std::string& section, const std::string& key) {
    const common::IniFile ini(common::cp1250ToUtf8(file));
    return common::utf8ToCp1250(
        ini.readString(common::cp1250ToUtf8(section), common::cp1250ToUtf8(key), kDefault));
}

int read(const std::string& file, int count, char** queries) {
    for (int i = 0; i < count; ++i) {
        const std::string_view query = queries[i];
        const auto colon = query.find(':');
        if (colon == std::string_view::npos) return 1;
        const std::string section = fromHex(query.substr(0, colon));
        const std::string key = fromHex(query.substr(colon + 1));
        std::printf("system=%s ours=%s\n", toHex(systemRead(file, section, key)).c_str(),
                    toHex(oursRead(file, section, key)).c_str());
    }
    return 0;
}

int write(std::string_view writer, const std::string& file, const std::string& section,
          const std::string& key, const std::string& value) {
    if (writer == "system") {
        const BOOL written =
            WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str());
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());  // flush the cache
        return written ? 0 : 3;
    }
    try {
        common::IniFile ini(common::cp1250ToUtf8(file));
        ini.writeString(common::cp1250ToUtf8(section), common::cp1250ToUtf8(key),
                        common::cp1250ToUtf8(value));
        return 0;
    } catch (const common::IniWriteError& error) {
        std::printf("%s\n", error.what());
        return 3;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "codepage") {
        std::printf("%u\n", GetACP());
        return 0;
    }
    if (args.size() >= 2 && args[0] == "read")
        return read(std::string(args[1]), argc - 3, argv + 3);
    if (args.size() == 6 && args[0] == "write") {
        return write(args[1], std::string(args[2]), fromHex(args[3]), fromHex(args[4]),
                     fromHex(args[5]));
    }
    std::fprintf(stderr,
                 "usage: ini_oracle codepage | read FILE SECTION:KEY... | "
                 "write system|ours FILE SECTION KEY VALUE\n");
    return 1;
}
