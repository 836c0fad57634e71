// Rules of the self-update that need no form: the request's one-argument form and the order
// of dotted versions.
#pragma once

#include <string>
#include <string_view>

namespace monitor::maintenance {

// The downloader splits its command line at blanks, and a definition date may hold some
// ("1. 2. 2005"): they travel percent-encoded, as the server decodes its query.
std::string asOneArgument(std::string_view request);

// Whether the dotted version `offered` ("1.0.2.0") is above `running`, part by part as
// numbers. An offered version with a part that is no number is never newer; a running one
// that cannot be read is below any readable version, as nothing is known to be downgraded.
bool isNewerVersion(std::string_view offered, std::string_view running);

}  // namespace monitor::maintenance
