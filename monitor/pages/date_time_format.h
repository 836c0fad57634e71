// The date-time pattern language of existing page definitions ("yyyymmdd", "hh:nn" ...), the
// one the VCL's FormatDateTime reads, applied to a local date and time.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sys/date_time.h"

namespace monitor::pages {

// The names and formats a pattern refers to; texts are UTF-8.
struct FormatSettings {
    std::array<std::string, 7> shortDayNames;  // Sunday first, as sys::Weekday counts
    std::array<std::string, 7> longDayNames;
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 12> longMonthNames;
    std::string shortDateFormat;
    std::string longDateFormat;
    std::string shortTimeFormat;
    std::string longTimeFormat;
    std::string dateSeparator;
    std::string timeSeparator;
    std::string timeAmString;
    std::string timePmString;
};

// What a Czech Windows sets out of the box.
FormatSettings czechFormatSettings();

// Letters are specifiers in either case: d..dddddd, m..mmmm, yy, yyyy, h, hh, n, nn, s, ss,
// z, zzz, t, tt, c; am/pm and a/p (shown in the case written), ampm; "/" and ":" give the
// separators; text in single or double quotes and any other character is copied. An empty
// pattern means "c".
std::string formatDateTime(std::string_view pattern, const sys::LocalDateTime& when,
                           const FormatSettings& settings);

}  // namespace monitor::pages
