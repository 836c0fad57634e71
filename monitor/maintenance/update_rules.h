// Rules of the self-update that need no form: the request's text values as an address holds
// them, and the order of dotted versions.
#pragma once

#include <string>
#include <string_view>

namespace monitor::maintenance {

// The version request carries text (definition dates, versions) in its query, which the
// server percent-decodes: a '%' in that text travels as %25. The blanks a date may hold
// ("1. 2. 2005") are encoded with the rest of the address before it reaches the downloader.
std::string escapedPercentSigns(std::string_view text);

// Whether the dotted version `offered` ("1.0.2.0") is above `running`, part by part as
// numbers. An offered version with a part that is no number is never newer; a running one
// that cannot be read is below any readable version, as nothing is known to be downgraded.
bool isNewerVersion(std::string_view offered, std::string_view running);

}  // namespace monitor::maintenance
