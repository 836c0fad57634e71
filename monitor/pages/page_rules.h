// The rules of the forecast and webcam pane that need no form: the refresh interval, the
// thermometer map's links, the local data directory's addresses and what the pane may open.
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

// What the pane may open for an address made from outside text (pwc.ini, the server text), or
// nothing when it must not open it. The pane opens:
// - a web page (common::webPageAddress): http:// or https:// with a host, as it is; an address
//   that names no scheme but begins with a host, with "http://" in front, as the downloader
//   takes it;
// - in local-data mode, given the installation's Data folder (a Windows path, as
//   TMain::dataPath gives it), a file:// address (scheme in any case) that names a drive and a
//   file below that folder, as it is, whether its path is read whole or ends at "?" or "#".
//   Every "%" in it must begin an escape of visible ASCII other than "%", and no part of its
//   path may be only dots and spaces or a device's name ("nul", "COM1.html"), so that no other
//   reading of the address leads elsewhere;
// - the empty address (no such page in pwc.ini), which names nothing, as it is.
// Anything else is refused: other schemes (javascript:, res:, about:, mk:, ...), file:
// addresses outside local-data mode, ones naming a host, the folder itself or anything outside
// it, and any address with a control character, which the browser drops before reading it.
std::optional<std::string> paneAddress(std::string_view address,
                                       std::optional<std::string_view> dataFolder);

}  // namespace monitor::pages
