#include "common/ini_document.h"

#include <algorithm>

#include "common/cp1250.h"

namespace common {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The system's reader takes the DOS end-of-file mark for a blank as well.
bool isBlank(char c) { return (c >= '\t' && c <= '\r') || c == '\x1A' || c == ' '; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A zero byte ends a name or a value, as it ends the system's strings.
std::string_view cutAtZero(std::string_view text) { return text.substr(0, text.find('\0')); }

// A name as the file spells it: trimmed, then ended by a zero byte, as the system's reader
// stores it, so blanks before a zero byte stay part of it.
std::string_view nameAsStored(std::string_view text) { return cutAtZero(trim(text)); }

// A name as a caller asks for it: a string ends at its zero byte before the system's lookup
// trims it. Such a name is also what a write puts in the file, so that it is found again.
std::string_view nameAsRequested(std::string_view name) { return trim(cutAtZero(name)); }

unsigned char foldCase(char c, IniDocument::Encoding encoding) {
    const auto byte = static_cast<unsigned char>(c);
    if (encoding == IniDocument::Encoding::Cp1250) return cp1250ToLower(byte);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + 0x20) : byte;
}

bool sameName(std::string_view a, std::string_view b, IniDocument::Encoding encoding) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [encoding](char x, char y) {
        return foldCase(x, encoding) == foldCase(y, encoding);
    });
}

// Two names are the same name exactly when their folded forms are equal.
std::string foldedName(std::string_view name, IniDocument::Encoding encoding) {
    std::string folded(name.size(), '\0');
    std::transform(name.begin(), name.end(), folded.begin(),
                   [encoding](char c) { return static_cast<char>(foldCase(c, encoding)); });
    return folded;
}

// The name of a section header line: the text between the leading "[" and the last "]".
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return nameAsStored(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view name;
    std::optional<std::string_view> value;  // missing when the line has no "="
};

std::optional<KeyLine> keyLine(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() == ';' || sectionName(line)) return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return KeyLine{nameAsStored(line), std::nullopt};
    return KeyLine{nameAsStored(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

std::string_view withoutSurroundingQuotes(std::string_view value) {
    if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Cut to the length the system's readers return, counted in characters: in a UTF-8 file a
// letter takes several bytes and is never cut apart.
std::string_view withinMaxLength(std::string_view value, IniDocument::Encoding encoding) {
    if (encoding == IniDocument::Encoding::Cp1250)
        return value.substr(0, IniDocument::kMaxValueLength);
    return value.substr(0, utf8PrefixLength(value, IniDocument::kMaxValueLength));
}

// A key's value as a read returns it.
std::string valueAsRead(std::string_view value, IniDocument::Encoding encoding) {
    return std::string(withinMaxLength(withoutSurroundingQuotes(cutAtZero(value)), encoding));
}

std::string withoutLineBreaks(std::string_view text) {
    std::string result(text);
    std::replace_if(
        result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return result;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view fileBytes) {
    IniDocument document;
    if (fileBytes.starts_with(kUtf8ByteOrderMark)) {
        document.encoding_ = Encoding::Utf8;
        document.byteOrderMark_ = true;
        fileBytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    while (!fileBytes.empty()) {
        const auto end = fileBytes.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            document.lines_.push_back({std::string(fileBytes), ""});
            break;
        }
        const bool crlf = fileBytes.substr(end).starts_with("\r\n");
        const std::size_t endLength = crlf ? 2 : 1;
        document.lines_.push_back(
            {std::string(fileBytes.substr(0, end)), std::string(fileBytes.substr(end, endLength))});
        fileBytes.remove_prefix(end + endLength);
    }
    return document;
}

std::optional<IniDocument::Location> IniDocument::findSection(std::string_view section) const {
    section = nameAsRequested(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i].text);
        if (!name || !sameName(*name, section, encoding_)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end].text)) ++end;
        return Location{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Location& location,
                                                std::string_view key) const {
    key = nameAsRequested(key);
    for (std::size_t i = location.sectionHeader + 1; i < location.end; ++i) {
        const auto parsed = keyLine(lines_[i].text);
        if (parsed && sameName(parsed->name, key, encoding_)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::find(std::string_view section, std::string_view key) const {
    const auto location = findSection(section);
    if (!location) return std::nullopt;
    const auto index = findKey(*location, key);
    if (!index) return std::nullopt;
    const auto value = keyLine(lines_[*index].text)->value;
    if (!value) return std::nullopt;
    return valueAsRead(*value, encoding_);
}

IniDocument::Section IniDocument::section(std::string_view name) const {
    Section section(encoding_);
    const auto location = findSection(name);
    if (!location) return section;
    for (std::size_t i = location->sectionHeader + 1; i < location->end; ++i) {
        const auto parsed = keyLine(lines_[i].text);
        if (!parsed) continue;
        std::optional<std::string> value;
        if (parsed->value) value = valueAsRead(*parsed->value, encoding_);
        section.values_.try_emplace(foldedName(parsed->name, encoding_), std::move(value));
    }
    return section;
}

std::optional<std::string> IniDocument::Section::find(std::string_view key) const {
    const auto found = values_.find(foldedName(nameAsRequested(key), encoding_));
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void IniDocument::insertLine(std::size_t index, std::string text) {
    if (index > 0 && lines_[index - 1].lineEnd.empty()) lines_[index - 1].lineEnd = "\r\n";
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                  Line{std::move(text), "\r\n"});
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string keyName = withoutLineBreaks(nameAsRequested(key));
    const std::string entry = keyName + "=" + withoutLineBreaks(value);

    const auto location = findSection(section);
    if (!location) {
        const bool hasContent = std::any_of(lines_.begin(), lines_.end(), [](const Line& line) {
            return !trim(line.text).empty();
        });
        if (hasContent) insertLine(lines_.size(), "");
        insertLine(lines_.size(), "[" + withoutLineBreaks(nameAsRequested(section)) + "]");
        insertLine(lines_.size(), entry);
        return;
    }
    if (const auto index = findKey(*location, key)) {
        const std::string storedName(keyLine(lines_[*index].text)->name);
        lines_[*index] = Line{storedName + "=" + withoutLineBreaks(value), "\r\n"};
        return;
    }
    std::size_t lastContent = location->sectionHeader;
    for (std::size_t i = location->sectionHeader + 1; i < location->end; ++i) {
        if (!trim(lines_[i].text).empty()) lastContent = i;
    }
    insertLine(lastContent + 1, entry);
}

std::string IniDocument::serialize() const {
    std::string bytes(byteOrderMark_ ? kUtf8ByteOrderMark : "");
    for (const Line& line : lines_) bytes += line.text + line.lineEnd;
    return bytes;
}

}  // namespace common
