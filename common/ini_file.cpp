/*
 * Bridges UTF-8 callers and IniDocument, whose names and values are in the file's own encoding.
 * Each lookup converts the section and key into that encoding, and a found value is converted
 * back. IniChanges only records entries. IniFile::write loads the current file, applies the
 * entries in the order they were set, and hands the whole serialized text to the FileStore in one
 * call.
 */
#include "common/ini_file.h"

#include "common/cp1250.h"
#include "common/whole_number.h"

namespace common {
namespace {

// A UTF-8 file (one with a byte-order mark) needs no conversion, so only code page 1250 is
// converted.
std::string toFileEncoding(std::string_view utf8, IniDocument::Encoding encoding) {
    return encoding == IniDocument::Encoding::Cp1250 ? utf8ToCp1250(utf8) : std::string(utf8);
}

std::string fromFileEncoding(std::string_view bytes, IniDocument::Encoding encoding) {
    return encoding == IniDocument::Encoding::Cp1250 ? cp1250ToUtf8(bytes) : std::string(bytes);
}

}  // namespace

std::optional<std::string> IniValues::find(std::string_view section, std::string_view key) const {
    const auto encoding = document_.encoding();
    const auto value =
        document_.find(toFileEncoding(section, encoding), toFileEncoding(key, encoding));
    // A missing key stays nullopt, so the callers can tell it from an empty value.
    if (!value) return std::nullopt;
    return fromFileEncoding(*value, encoding);
}

std::string IniValues::readString(std::string_view section, std::string_view key,
                                  std::string_view fallback) const {
    return find(section, key).value_or(std::string(fallback));
}

int IniValues::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const auto text = find(section, key);
    if (!text) return fallback;
    // A value that is present but not a number also falls back. The tests expect "0x03" to read as
    // 3, and "abc" or "yes" to give the fallback.
    return parseWholeNumber(*text).value_or(fallback);
}

bool IniValues::readBool(std::string_view section, std::string_view key, bool fallback) const {
    // The fallback goes in as 1 or 0, so a missing or non-numeric value returns it unchanged. "2"
    // reads as true.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

IniSectionValues IniValues::section(std::string_view section) const {
    return IniSectionValues(document_.section(toFileEncoding(section, document_.encoding())));
}

std::string IniSectionValues::readString(std::string_view key, std::string_view fallback) const {
    const auto encoding = section_.encoding();
    const auto value = section_.find(toFileEncoding(key, encoding));
    return value ? fromFileEncoding(*value, encoding) : std::string(fallback);
}

IniChanges& IniChanges::setString(std::string_view section, std::string_view key,
                                  std::string_view value) {
    // Repeated keys are all kept. They are applied in order, so the last value set for a key is
    // what gets written.
    entries_.push_back({std::string(section), std::string(key), std::string(value)});
    return *this;
}

IniChanges& IniChanges::setInteger(std::string_view section, std::string_view key, int value) {
    return setString(section, key, std::to_string(value));
}

IniChanges& IniChanges::setBool(std::string_view section, std::string_view key, bool value) {
    return setString(section, key, value ? "1" : "0");
}

IniDocument IniFile::load() const {
    // A missing file (nullopt) parses as an empty document. A FileReadError from the store passes
    // through to read().
    return IniDocument::parse(files_.readFile(path_).value_or(""));
}

IniValues IniFile::read() const { return IniValues(load()); }

void IniFile::write(const IniChanges& changes) {
    // Keys not in the changes are carried over from the file as read, so a file that cannot
    // be read cannot be written without losing them.
    IniDocument document = [&] {
        try {
            return load();
        } catch (const FileReadError&) {
            // Turns the read failure into the write error, so callers of write handle a single
            // exception type.
            throw IniWriteError(path_);
        }
    }();
    // The encoding comes from the file as read, so a file with a byte-order mark gets UTF-8 values
    // and the rest get code page 1250.
    const auto encoding = document.encoding();
    for (const auto& entry : changes.entries_) {
        document.set(toFileEncoding(entry.section, encoding), toFileEncoding(entry.key, encoding),
                     toFileEncoding(entry.value, encoding));
    }
    // The store sees only the final text. If it reports failure, the call throws after nothing has
    // been written by this method.
    if (!files_.writeFile(path_, document.serialize())) throw IniWriteError(path_);
}

}  // namespace common
