#include "common/ini_file.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/cp1250.h"
#include "common/ini_document.h"
#include "common/utf8_path.h"

namespace common {
namespace {

// A directory or an unreadable file reads as an empty one.
std::string readFileBytes(const std::string& path) {
    const auto fsPath = pathFromUtf8(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(fsPath, error)) return {};
    std::ifstream in(fsPath, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    const auto fsPath = pathFromUtf8(path);
    std::error_code error;
    if (std::filesystem::is_directory(fsPath, error)) throw IniWriteError(path);
    std::ofstream out(fsPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw IniWriteError(path);
}

std::string toFileEncoding(std::string_view utf8, IniDocument::Encoding encoding) {
    return encoding == IniDocument::Encoding::Cp1250 ? utf8ToCp1250(utf8) : std::string(utf8);
}

std::string fromFileEncoding(std::string_view bytes, IniDocument::Encoding encoding) {
    return encoding == IniDocument::Encoding::Cp1250 ? cp1250ToUtf8(bytes) : std::string(bytes);
}

template <typename Number>
std::optional<Number> parseWhole(std::string_view text, int base) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> parseIniInteger(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        if (digits.front() == '-' || digits.front() == '+') return std::nullopt;
        // Eight hexadecimal digits are a 32-bit pattern: 0xFFFFFFFF is -1, as the system has it.
        const auto value = parseWhole<std::uint32_t>(digits, 16);
        if (!value) return std::nullopt;
        return static_cast<int>(static_cast<std::int32_t>(*value));
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    return parseWhole<std::int32_t>(text, 10);
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
    const auto document = IniDocument::parse(readFileBytes(path_));
    const auto encoding = document.encoding();
    const auto value =
        document.find(toFileEncoding(section, encoding), toFileEncoding(key, encoding));
    if (!value) return std::nullopt;
    return fromFileEncoding(*value, encoding);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return find(section, key).value_or(std::string(fallback));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const auto text = find(section, key);
    if (!text) return fallback;
    return parseIniInteger(*text).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    auto document = IniDocument::parse(readFileBytes(path_));
    const auto encoding = document.encoding();
    document.set(toFileEncoding(section, encoding), toFileEncoding(key, encoding),
                 toFileEncoding(value, encoding));
    writeFileBytes(path_, document.serialize());
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

}  // namespace common
