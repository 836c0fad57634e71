// The rules of the readings cycle that need no form: the request address and the wind's
// wedge. What a reading shows as pictures, tray icons and the tray's hint is the artwork's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace monitor::readings {

// The address of a readings request, which the downloader is given once checked and encoded.
// A source path beginning with "/" lies on the current data server and is appended to the
// server text as it stands (a server text ending in "/" gives "//"); any other path is a
// complete address. An empty path is an error carrying the message the user sees.
std::string requestAddress(std::string_view server, std::string_view sourcePath);

// The entry of the server list that the time-outs move on to: the next after the current one
// (-1: the server text is none of the list's), round the list, that is no file:// address
// (scheme in any case). The list comes from the data server, and such an entry would make
// files of this computer the data. The current entry again when no other is left; nothing
// when there is none at all.
std::optional<int> nextServer(const std::vector<std::string>& servers, int current);

// The wind pie: a 16-degree wedge centred on the direction as received; nothing when the
// direction is not a decimal whole number, or lies so far out that the wedge's angles do not fit.
struct WindWedge {
    int startAngle;
    int endAngle;
    bool operator==(const WindWedge&) const = default;
};
std::optional<WindWedge> windWedge(std::string_view direction);

}  // namespace monitor::readings
