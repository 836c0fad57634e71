// The time stamp that a page definition asks to be put into the page's address, so that each
// load of a webcam picture or forecast asks the server for the current one.
#pragma once

#include <string>
#include <string_view>

#include "sys/clock.h"

namespace monitor::pages {

// Every "§t" or "§T" in the template (UTF-8) replaced by the time stamp of `format`: "U"
// (exactly) gives the whole seconds since 1970 UTC, any other format is a date-time pattern
// on the local time with Czech names. An empty format leaves the template as it is.
std::string stampAddress(std::string_view addressTemplate, std::string_view format,
                         sys::Clock& clock);

}  // namespace monitor::pages
