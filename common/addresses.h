// Addresses of the maker's data server that the programs know without being told.
#pragma once

namespace common {

// The data server the monitor uses until its settings name another; every request address
// is this text followed directly by a relative path, hence the closing slash.
inline constexpr char kDefaultDataServer[] = "http://www.zorbit2.cz/";

}  // namespace common
