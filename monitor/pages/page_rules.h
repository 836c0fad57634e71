// The rules of the forecast and webcam pane that need no form: the refresh interval, the
// thermometer map's links and the local data directory's addresses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace monitor::pages {

// Milliseconds between refreshes: the webcam box counts seconds, the forecast box minutes.
// A text that is not a whole number is an error with the user's message; a negative number
// gives 0 (no ticks), and an interval beyond what the timer holds is cut to its longest.
unsigned refreshInterval(bool webcam, std::string_view minutesText, std::string_view secondsText);

// A link on the map page chooses a thermometer when its address is exactly 16 characters
// longer than the server text: its last two characters are the list position. Lengths count
// the characters as the code page stores them, one byte each.
std::optional<std::string> mapLinkEnding(std::string_view address, std::string_view serverText);

// The file a local address names: a "file:" address as a path (its %-escapes decoded, its
// slashes turned into backslashes), a plain path as it is.
std::string localPathOf(std::string_view address);

}  // namespace monitor::pages
