// A settings file of any bytes read and written through IniFile, as the programs do: values
// arrive as UTF-8 within the readers' bounds, what is written is read back, and a write the
// store refuses leaves the file as it was.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/cp1250.h"
#include "common/file_store.h"
#include "common/ini_file.h"
#include "fuzz/ini_names.h"
#include "fuzz/properties.h"

namespace {

// IniFile is given this path only for show: OneFileStore ignores the path it is asked for, so
// every read and write reaches the same bytes.
constexpr char kPath[] = "C:\\Zorbit2\\zorbit2.ini";
// A file that begins with these three bytes is read as UTF-8; any other file has its names and
// values taken as code page 1250 bytes.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A store holding one file whose bytes the target can inspect and whose writes it can refuse: a
// read returns the current bytes whatever the path, and a write replaces them unless refuseWrites
// is set, in which case it reports failure and leaves them alone.
class OneFileStore final : public common::FileStore {
public:
    explicit OneFileStore(std::string_view bytes) : bytes(bytes) {}

    // A read never comes back empty-handed, so IniFile always finds a file, even for an empty
    // input.
    std::optional<std::string> readFile(const std::string&) override { return bytes; }
    bool writeFile(const std::string&, const std::string& written) override {
        if (refuseWrites) return false;
        bytes = written;
        return true;
    }

    // Public so the target can snapshot the file before a refused write and compare it after.
    std::string bytes;
    bool refuseWrites = false;
};

// Blanks at the ends of a value, and one pair of quotes around it, are not read back.
bool survivesWriting(std::string_view value) {
    constexpr std::string_view kBlanks = "\t\n\v\f\r\x1A ";
    if (value.empty()) return true;
    // Quoted means at least two bytes, the first a double or single quote and the last the same
    // one: "\"a\"" is quoted, "\"a'" is not.
    const bool quoted = value.size() > 1 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return !quoted && kBlanks.find(value.front()) == std::string_view::npos &&
           kBlanks.find(value.back()) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = fuzz::textOf(data, size);
    // Only the byte order mark decides the encoding here, matching how the names are converted
    // below.
    const bool utf8File = file.starts_with(kByteOrderMark);
    OneFileStore store(file);
    common::IniFile ini(kPath, store);

    // The names as the programs give them: UTF-8, whatever the file holds.
    struct Name {
        std::string section;
        std::string key;
    };
    std::vector<Name> names;
    // The names are views into the file's bytes; a code-page file's names are converted so that
    // every lookup goes through IniFile in UTF-8.
    for (const fuzz::IniName& name : fuzz::iniNames(file)) {
        if (utf8File)
            names.push_back({std::string(name.section), std::string(name.key)});
        else
            names.push_back({common::cp1250ToUtf8(name.section), common::cp1250ToUtf8(name.key)});
    }

    // The third argument of readString is what a key that is not found yields; a read equal to
    // this text counts as a missing key throughout.
    constexpr char kMissing[] = "\x01missing";
    std::vector<std::string> values;
    for (const Name& name : names) {
        values.push_back(ini.readString(name.section, name.key, kMissing));
        const std::string& value = values.back();
        // The checks below apply only to code-page files, whose values IniFile must convert.
        if (utf8File) continue;
        fuzz::require(fuzz::utf8Length(value).has_value(),
                      "a value of a code-page file is read as well-formed UTF-8");
        // Converted back to the code page, where each character is one byte, the size is the
        // character count that kMaxValueLength bounds.
        fuzz::require(value == kMissing || common::utf8ToCp1250(value).size() <=
                                               common::IniDocument::kMaxValueLength,
                      "a value of a code-page file is at most 2047 characters");
    }

    // Each found value is written back unchanged, except where writing would lose its end blanks
    // or its quotes, or where the key would read as a section header.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (values[i] == kMissing || !survivesWriting(values[i]) ||
            !fuzz::takesAnyValue(names[i].key))
            continue;
        ini.writeString(names[i].section, names[i].key, values[i]);
        fuzz::require(ini.readString(names[i].section, names[i].key, kMissing) == values[i],
                      "a value written is read back");
    }
    // A second pass after all writes, so that a later write that disturbed an earlier key is
    // caught.
    for (std::size_t i = 0; i < names.size(); ++i) {
        fuzz::require(ini.readString(names[i].section, names[i].key, kMissing) == values[i],
                      "values written as they were read leave the file's values as they were");
    }

    // The first key that was found carries the number, truth and refused-write checks.
    const auto read = std::find_if(values.begin(), values.end(),
                                   [&](const std::string& value) { return value != kMissing; });
    if (read == values.end()) return 0;
    const Name& key = names[static_cast<std::size_t>(read - values.begin())];
    // The number follows the input size: 0 bytes give -1000, 1000 bytes give 0, so negative, zero
    // and positive numbers are all reached.
    const int number = static_cast<int>(size) - 1000;
    ini.writeInteger(key.section, key.key, number);
    // The default differs from the number, so a read that fell back to it fails.
    fuzz::require(ini.readInteger(key.section, key.key, number + 1) == number,
                  "a number written is read back");
    // The default is the opposite of the expected answer: number 0 gives default true and expects
    // false, so only a real read passes.
    fuzz::require(ini.readBool(key.section, key.key, number == 0) == (number != 0),
                  "anything but zero is true");

    // Snapshot taken after the writes above, so it holds the file as IniFile last wrote it.
    const std::string before = store.bytes;
    store.refuseWrites = true;
    bool refused = false;
    // Only IniWriteError counts as refusal; any other exception leaves the target and ends the
    // run.
    try {
        ini.writeString(key.section, key.key, "refused");
    } catch (const common::IniWriteError&) {
        refused = true;
    }
    fuzz::require(refused, "a write the store refuses is an error");
    fuzz::require(store.bytes == before, "a refused write leaves the file as it was");
    return 0;
}
