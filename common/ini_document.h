// One INI file held as its lines, read with the rules of the system's profile-string
// functions and edited so that every line the edit does not touch stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace common {

// Names and values are in the file's own encoding: code page 1250, or UTF-8 when the file
// begins with a UTF-8 byte-order mark, as the system's functions read it.
class IniDocument {
public:
    enum class Encoding { Cp1250, Utf8 };

    // The longest value a read returns, in characters; the system's readers use a
    // 2048-character buffer including its terminating zero.
    static constexpr std::size_t kMaxValueLength = 2047;

    static IniDocument parse(std::string_view fileBytes);

    Encoding encoding() const { return encoding_; }

    // The value of the first matching key in the first matching section, with blanks and one
    // pair of surrounding quotes removed; nothing when the section, the key or its "=" is missing.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    // The keys of one section, looked up at once rather than by searching the lines: for
    // reading many keys of a large file.
    class Section {
    public:
        // What IniDocument::find gives for this key of the section.
        std::optional<std::string> find(std::string_view key) const;
        Encoding encoding() const { return encoding_; }

    private:
        friend class IniDocument;
        explicit Section(Encoding encoding) : encoding_(encoding) {}

        Encoding encoding_;
        // By the name folded to one letter case; a key line without "=" has no value, and
        // still hides the lines of the same name below it.
        std::unordered_map<std::string, std::optional<std::string>> values_;
    };
    // A missing section has no keys.
    Section section(std::string_view name) const;

    // Updates the key in place, or appends it at the end of its section, or appends the
    // section at the end of the file. Line breaks in the name or value are written as blanks,
    // so that a value can never add lines of its own to the file.
    void set(std::string_view section, std::string_view key, std::string_view value);

    std::string serialize() const;

private:
    struct Line {
        std::string text;     // without its line end
        std::string lineEnd;  // "\r\n", "\n", "\r", or empty for a last line without one
    };
    struct Location {
        std::size_t sectionHeader;  // index of the "[name]" line
        std::size_t end;            // one past the section's last line
    };

    std::optional<Location> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Location& location, std::string_view key) const;
    void insertLine(std::size_t index, std::string text);

    Encoding encoding_ = Encoding::Cp1250;
    bool byteOrderMark_ = false;
    std::vector<Line> lines_;
};

}  // namespace common
