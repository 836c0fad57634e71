// Addresses of the data server that the programs know without being told.
#pragma once

namespace common {

// The data server the monitor uses until its settings name another: the sample data server
// on loopback, so that a fresh installation works against a local copy of the server tree.
// Every request address is this text followed directly by a relative path, hence the
// closing slash.
inline constexpr char kDefaultDataServer[] = "http://127.0.0.1:8765/";

}  // namespace common
