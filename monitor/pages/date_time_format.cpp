/*
 * Turns a date-time pattern into text by scanning it once from left to right in PatternWriter. At
 * each position it tries, in this order, quoted text, a half-day specifier, a run of one field
 * letter, and otherwise a single copied character. A field run is written according to its length.
 * The t, c, ddddd and dddddd runs expand a format from the settings through a new writer one
 * nesting level deeper, which stops self-naming formats. Whether an hour uses the 12-hour clock is
 * decided by looking ahead from that hour. formatDateTime writes "c" in place of an empty pattern.
 */
#include "monitor/pages/date_time_format.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace monitor::pages {
namespace {

// Letters that start a field run, matched after upper-casing. "A" is absent, so a lone "a" that is
// not part of a half-day specifier is copied as text.
constexpr std::string_view kFieldLetters = "CDHMNSTYZ";

// A short or long date or time format may itself name one; deeper than this, a format that
// names itself would never end.
constexpr int kNestingLimit = 2;

// Upper-cases ASCII letters only. The bytes of UTF-8 characters such as "ž" pass through unchanged
// and never match a field letter, so they are copied as they are.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A case-insensitive prefix test. It is false whenever the text is shorter than the prefix, so the
// comparison never reads past the text.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return upperAscii(a) == upperAscii(b); });
}

// A quoted run at the current position: `text` is what gets copied and `length` is how far the
// scan moves on.
struct Quoted {
    std::string_view text;
    std::size_t length;  // quotes included
};

// Text in quotes at the start of `rest`, if it starts with a quote; without its closing
// quote it runs to the end.
std::optional<Quoted> quotedAt(std::string_view rest) {
    // Callers pass only a non-empty rest, because they call this only while the index is below the
    // size. A doubled quote gives empty text, so "'it''s'" writes "its".
    if (rest[0] != '"' && rest[0] != '\'') return std::nullopt;
    const std::size_t close = rest.find(rest[0], 1);
    // An unclosed quote consumes the whole rest: "yyyy 'unclosed dd" copies "unclosed dd" as text.
    if (close == std::string_view::npos) return Quoted{rest.substr(1), rest.size()};
    // For "'dd'dd" the closing quote is at 3, so the text is "dd" and the length is 4.
    return Quoted{rest.substr(1, close - 1), close + 1};
}

enum class HalfDayStyle { asWrittenAmPm, asWrittenAP, fromSettings };

struct HalfDaySpecifier {
    HalfDayStyle style;
    std::size_t length;
};

// Each length is that of the matched spelling, so the caller skips exactly the specifier. "am/pm"
// is tested before "ampm"; they differ from the third character on, so neither can swallow the
// other.
std::optional<HalfDaySpecifier> halfDaySpecifierAt(std::string_view rest) {
    if (startsWithIgnoringCase(rest, "am/pm"))
        return HalfDaySpecifier{HalfDayStyle::asWrittenAmPm, 5};
    if (startsWithIgnoringCase(rest, "a/p")) return HalfDaySpecifier{HalfDayStyle::asWrittenAP, 3};
    if (startsWithIgnoringCase(rest, "ampm"))
        return HalfDaySpecifier{HalfDayStyle::fromSettings, 4};
    return std::nullopt;
}

// An hour is on the 12-hour clock when a half-day specifier follows it before the next hour.
bool usesTwelveHourClock(std::string_view restAfterHour) {
    for (std::size_t i = 0; i < restAfterHour.size();) {
        const std::string_view rest = restAfterHour.substr(i);
        if (const auto quoted = quotedAt(rest)) {
            i += quoted->length;
        } else if (halfDaySpecifierAt(rest)) {
            return true;
        } else if (upperAscii(rest[0]) == 'H') {
            return false;
        } else {
            ++i;
        }
    }
    return false;
}

// Milliseconds count too, so one millisecond after midnight is not midnight.
bool isMidnight(const sys::LocalDateTime& when) {
    return when.hour == 0 && when.minute == 0 && when.second == 0 && when.millisecond == 0;
}

// Writes one pattern at one nesting level into its own text. write moves that text out when it
// returns, and a nested format gets a separate writer.
class PatternWriter {
public:
    PatternWriter(const sys::LocalDateTime& when, const FormatSettings& settings, int nesting)
        : when_(when), settings_(settings), nesting_(nesting) {}

    std::string write(std::string_view pattern) {
        // Minutes are written with "m" when the last field before it was the hour; separators,
        // blanks and copied text between the two do not count.
        bool afterHour = false;
        // Each step consumes at least one character, because quoted runs, specifiers and field
        // runs all have a length of one or more, so the loop always ends.
        for (std::size_t i = 0; i < pattern.size();) {
            const std::string_view rest = pattern.substr(i);
            if (const auto quoted = quotedAt(rest)) {
                text_ += quoted->text;
                i += quoted->length;
            } else if (const auto halfDay = halfDaySpecifierAt(rest)) {
                // A half-day specifier clears afterHour, so in "h am/pm m" the final "m" is the
                // month.
                appendHalfDay(*halfDay, rest);
                afterHour = false;
                i += halfDay->length;
            } else if (const char letter = upperAscii(rest[0]);
                       kFieldLetters.find(letter) != std::string_view::npos) {
                // The run counts consecutive characters equal to the letter in either case, so
                // "Dd" is a day run of 2.
                const auto count = static_cast<std::size_t>(
                    std::find_if(rest.begin(), rest.end(),
                                 [letter](char c) { return upperAscii(c) != letter; }) -
                    rest.begin());
                // Only "m" runs are turned into minutes, and only when the previous field was the
                // hour: "hmmm" writes 18 then minute 05, giving "1805".
                appendField(letter == 'M' && afterHour ? 'N' : letter, static_cast<int>(count),
                            rest.substr(count));
                // Any field other than the hour clears afterHour. Quoted text and copied
                // characters leave it as it is, which is how "h'x'mm" still writes minutes.
                afterHour = letter == 'H';
                i += count;
            } else {
                appendCharacter(rest[0]);
                ++i;
            }
        }
        return std::move(text_);
    }

private:
    void appendField(char letter, int count, std::string_view restAfterField) {
        switch (letter) {
            case 'Y':
                // One or two letters give the year modulo 100 on two digits (987 gives "87").
                // Three or more give four digits, zero-padded (987 gives "0987").
                if (count <= 2)
                    appendNumber(when_.year % 100, 2);
                else
                    appendNumber(when_.year, 4);
                break;
            case 'M':
                // One or two letters give the month number at that width. Three give the short
                // name. Four or more give the long name, indexed from 0.
                if (count <= 2)
                    appendNumber(when_.month, count);
                else
                    appendName(count == 3 ? settings_.shortMonthNames : settings_.longMonthNames,
                               when_.month - 1);
                break;
            case 'D':
                appendDay(count);
                break;
            case 'H': {
                const int hour =
                    usesTwelveHourClock(restAfterField) ? (when_.hour + 11) % 12 + 1 : when_.hour;
                // The width is capped at 2, so "hhh" writes "09".
                appendNumber(hour, std::min(count, 2));
                break;
            }
            case 'N':
                appendNumber(when_.minute, std::min(count, 2));
                break;
            case 'S':
                appendNumber(when_.second, std::min(count, 2));
                break;
            case 'Z':
                // Fewer than three letters write milliseconds unpadded (9 gives "9"). Three or
                // more pad to three digits (9 gives "009").
                appendNumber(when_.millisecond, count < 3 ? 1 : 3);
                break;
            case 'T':
                // One "t" takes the short time format; any longer run takes the long one.
                appendNested(count == 1 ? settings_.shortTimeFormat : settings_.longTimeFormat);
                break;
            case 'C':
                appendDateAndTime();
                break;
        }
    }

    // One or two letters give the day number. Three give the short weekday name and four the long
    // one. Five give the short date format, and six or more give the long date format.
    void appendDay(int count) {
        switch (count) {
            case 1:
            case 2:
                appendNumber(when_.day, count);
                break;
            case 3:
                // dayOfWeek is cast straight to an index, so the name arrays must follow the same
                // order as sys::Weekday.
                appendName(settings_.shortDayNames, static_cast<int>(when_.dayOfWeek));
                break;
            case 4:
                appendName(settings_.longDayNames, static_cast<int>(when_.dayOfWeek));
                break;
            case 5:
                appendNested(settings_.shortDateFormat);
                break;
            default:
                appendNested(settings_.longDateFormat);
                break;
        }
    }

    // At exact midnight only the date is written, with no trailing blank.
    void appendDateAndTime() {
        appendNested(settings_.shortDateFormat);
        if (isMidnight(when_)) return;
        text_ += ' ';
        appendNested(settings_.longTimeFormat);
    }

    void appendHalfDay(const HalfDaySpecifier& specifier, std::string_view rest) {
        const bool afternoon = when_.hour >= 12;
        switch (specifier.style) {
            case HalfDayStyle::asWrittenAmPm:
                // Copies "am" or "pm" from the pattern itself, so the case written is kept: offset
                // 3 skips "am/" to reach "pm".
                text_ += rest.substr(afternoon ? 3 : 0, 2);
                break;
            case HalfDayStyle::asWrittenAP:
                // Offset 2 reaches the "p" of "a/p", again in the case written.
                text_ += rest[afternoon ? 2 : 0];
                break;
            case HalfDayStyle::fromSettings:
                text_ += afternoon ? settings_.timePmString : settings_.timeAmString;
                break;
        }
    }

    // Only unquoted "/" and ":" reach this point; quoted ones were already copied as they stand.
    void appendCharacter(char c) {
        if (c == '/')
            text_ += settings_.dateSeparator;
        else if (c == ':')
            text_ += settings_.timeSeparator;
        else
            text_ += c;
    }

    // Pads with zeros up to `digits` but never truncates, so 2026 with 2 digits stays "2026".
    void appendNumber(int value, int digits) {
        const std::string number = std::to_string(value);
        text_.append(
            static_cast<std::size_t>(std::max(digits - static_cast<int>(number.size()), 0)), '0');
        text_ += number;
    }

    template <std::size_t size>
    void appendName(const std::array<std::string, size>& names, int index) {
        // at() throws std::out_of_range for an index outside the array.
        text_ += names.at(static_cast<std::size_t>(index));
    }

    // The top level is 0, so formats nested to levels 1 and 2 are written and a third level writes
    // nothing. With a short date of "d/ddddd", the result is "16." plus "16." plus nothing, giving
    // "16.16.".
    void appendNested(const std::string& pattern) {
        if (nesting_ < kNestingLimit)
            text_ += PatternWriter(when_, settings_, nesting_ + 1).write(pattern);
    }

    // References to the caller's arguments: both must outlive the writer, which formatDateTime
    // ensures by using the writer only within the call.
    const sys::LocalDateTime& when_;
    const FormatSettings& settings_;
    int nesting_;
    std::string text_;
};

}  // namespace

FormatSettings czechFormatSettings() {
    // The day names start with Sunday ("ne"), matching the order the header gives for
    // sys::Weekday.
    return {
        .shortDayNames = {"ne", "po", "út", "st", "čt", "pá", "so"},
        .longDayNames = {"neděle", "pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota"},
        .shortMonthNames = {"led", "úno", "bře", "dub", "kvě", "čvn", "čvc", "srp", "zář", "říj",
                            "lis", "pro"},
        .longMonthNames = {"leden", "únor", "březen", "duben", "květen", "červen", "červenec",
                           "srpen", "září", "říjen", "listopad", "prosinec"},
        .shortDateFormat = "d.M.yyyy",
        .longDateFormat = "d. MMMM yyyy",
        .shortTimeFormat = "h:mm",
        .longTimeFormat = "h:mm:ss",
        .dateSeparator = ".",
        .timeSeparator = ":",
        .timeAmString = "dop.",
        .timePmString = "odp.",
    };
}

std::string formatDateTime(std::string_view pattern, const sys::LocalDateTime& when,
                           const FormatSettings& settings) {
    // An empty pattern is written as "c", the short date followed by the long time unless it is
    // midnight.
    return PatternWriter(when, settings, 0).write(pattern.empty() ? "c" : pattern);
}

}  // namespace monitor::pages
