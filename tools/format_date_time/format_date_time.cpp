// Reads lines "pattern<TAB>yyyy-mm-dd hh:nn:ss.zzz" and writes each date formatted by the
// pattern with the Czech settings, one line each, as tools/format_oracle does with Free
// Pascal's FormatDateTime.
#include <cstdio>
#include <iostream>
#include <string>

#include "monitor/pages/date_time_format.h"

int main() {
    const monitor::pages::FormatSettings settings = monitor::pages::czechFormatSettings();
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::size_t tab = line.rfind('\t');
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
        if (tab == std::string::npos ||
            std::sscanf(line.c_str() + tab + 1, "%d-%d-%d %d:%d:%d.%d", &year, &month, &day, &hour,
                        &minute, &second, &millisecond) != 7) {
            std::cerr << "not a pattern and a date: " << line << '\n';
            return 1;
        }
        const auto when = sys::localDateTime(year, month, day, hour, minute, second, millisecond);
        std::cout << monitor::pages::formatDateTime(line.substr(0, tab), when, settings) << '\n';
    }
}
