// Addresses the programs know without being told: the data server's, and the maker's pages
// with the names they go by, all in one place.
#pragma once

namespace common {

// The data server the monitor uses until its settings name another: the sample data server
// on loopback, so that a fresh installation works against a local copy of the server tree.
// Every request address is this text followed directly by a relative path, hence the
// closing slash.
inline constexpr char kDefaultDataServer[] = "http://127.0.0.1:8765/";

// The maker's pages live beside the sample data server, so that every link of the program
// leads somewhere on a machine without the internet.
inline constexpr char kMakerPortal[] = "http://127.0.0.1:8765/";
inline constexpr char kMakerPortalName[] = "Portál Zorbit";
inline constexpr char kMakerSiteName[] = "zorbit.example";
inline constexpr char kMascotName[] = "Maskot Zorbík";
inline constexpr char kMakerTeamName[] = "Tým Zorbit";
inline constexpr char kAuthorSite[] = "http://127.0.0.1:8765/autor.html";
inline constexpr char kSupportEmail[] = "zorbit2@example.org";
// Writes the forecast sentence of the readings; its site opens from the forecast line.
inline constexpr char kForecastProviderName[] = "Meteo Zorbit";
inline constexpr char kForecastProviderSite[] = "http://127.0.0.1:8765/pocasi/";

}  // namespace common
