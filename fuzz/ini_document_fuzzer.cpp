// An INI file of any bytes: saved unedited it is the same file, every value read is within the
// system readers' bounds, and a value written is read back, also after a save and a load,
// without changing any other key.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/ini_document.h"
#include "fuzz/ini_names.h"
#include "fuzz/properties.h"

namespace {

using common::IniDocument;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void requireReadable(std::string_view value, IniDocument::Encoding encoding, bool wellFormedFile) {
    fuzz::require(value.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos,
                  "a value holds no zero byte and no line break");
    if (encoding == IniDocument::Encoding::Cp1250) {
        fuzz::require(value.size() <= IniDocument::kMaxValueLength,
                      "a value of a code-page file is at most 2047 bytes");
        return;
    }
    // Every character begins with a byte that is no continuation byte, whatever the decoder
    // makes of malformed ones.
    const auto starts = static_cast<std::size_t>(
        std::count_if(value.begin(), value.end(), [](char c) { return !isContinuation(c); }));
    fuzz::require(starts <= IniDocument::kMaxValueLength,
                  "a value of a UTF-8 file is at most 2047 characters");
    if (wellFormedFile) {
        fuzz::require(fuzz::utf8Length(value).has_value(),
                      "a value of a well-formed UTF-8 file is well-formed: no letter is cut");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = fuzz::textOf(data, size);
    IniDocument document = IniDocument::parse(file);
    fuzz::require(document.serialize() == file, "a document saved unedited is the same file");

    const auto encoding = document.encoding();
    const bool wellFormedFile =
        encoding == IniDocument::Encoding::Utf8 && fuzz::utf8Length(file.substr(3)).has_value();
    const std::vector<fuzz::IniName> names = fuzz::iniNames(file);
    std::vector<std::optional<std::string>> values;
    for (const fuzz::IniName& name : names) {
        values.push_back(document.find(name.section, name.key));
        if (values.back()) requireReadable(*values.back(), encoding, wellFormedFile);
    }

    // In quotes, any value read is written as it was, blanks at its ends included.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!values[i] || !fuzz::takesAnyValue(names[i].key)) continue;
        document.set(names[i].section, names[i].key, "\"" + *values[i] + "\"");
        fuzz::require(document.find(names[i].section, names[i].key) == values[i],
                      "a value written in quotes is read back as it was");
    }
    const IniDocument reloaded = IniDocument::parse(document.serialize());
    for (std::size_t i = 0; i < names.size(); ++i) {
        fuzz::require(reloaded.find(names[i].section, names[i].key) == values[i],
                      "values written as they were read leave the file's values as they were");
    }

    // Any bytes at all as a value, the input itself, can change no key but their own.
    std::size_t changedAt = 0;
    while (changedAt < names.size() &&
           !(values[changedAt] && fuzz::takesAnyValue(names[changedAt].key)))
        ++changedAt;
    if (changedAt == names.size()) return 0;
    const fuzz::IniName& changed = names[changedAt];
    IniDocument edited = IniDocument::parse(file);
    edited.set(changed.section, changed.key, file);
    const IniDocument saved = IniDocument::parse(edited.serialize());
    const auto written = saved.find(changed.section, changed.key);
    fuzz::require(written.has_value(), "a value written is there after a save and a load");
    requireReadable(*written, encoding, false);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto value = saved.find(names[i].section, names[i].key);
        fuzz::require(value == values[i] || value == written,
                      "a value written changes no key but its own");
    }
    return 0;
}
