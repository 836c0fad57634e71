// Addresses the programs know without being told: the data server's, and the maker's pages
// with the names they go by. The addresses and the team's name are a release's settings
// (release/settings.cmake); by default the sample data server on loopback, so that every link
// of the program leads somewhere on a machine without the internet.
#pragma once

#include "common/release_values.h"

namespace common {

inline constexpr char kMakerPortalName[] = "Portál Zorbit";
inline constexpr char kMakerSiteName[] = "zorbit.example";
inline constexpr char kMascotName[] = "Maskot Zorbík";
inline constexpr char kSupportEmail[] = "zorbit2@example.org";
// Writes the forecast sentence of the readings; its site opens from the forecast line.
inline constexpr char kForecastProviderName[] = "Meteo Zorbit";

}  // namespace common
