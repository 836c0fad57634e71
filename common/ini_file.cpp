#include "common/ini_file.h"

#include "common/cp1250.h"
#include "common/ini_document.h"
#include "common/whole_number.h"

namespace common {
namespace {

std::string toFileEncoding(std::string_view utf8, IniDocument::Encoding encoding) {
    return encoding == IniDocument::Encoding::Cp1250 ? utf8ToCp1250(utf8) : std::string(utf8);
}

std::string fromFileEncoding(std::string_view bytes, IniDocument::Encoding encoding) {
    return encoding == IniDocument::Encoding::Cp1250 ? cp1250ToUtf8(bytes) : std::string(bytes);
}

}  // namespace

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
    const auto document = IniDocument::parse(files_.readFile(path_).value_or(""));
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
    return parseWholeNumber(*text).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    auto document = IniDocument::parse(files_.readFile(path_).value_or(""));
    const auto encoding = document.encoding();
    document.set(toFileEncoding(section, encoding), toFileEncoding(key, encoding),
                 toFileEncoding(value, encoding));
    if (!files_.writeFile(path_, document.serialize())) throw IniWriteError(path_);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

}  // namespace common
