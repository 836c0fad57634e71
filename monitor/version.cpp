// The monitor's version and the downloader's it ships with, as the build sets them.
#include "monitor/Unit1.h"

namespace monitor {

const char kMonitorVersion[] = ZORBIT_PROGRAM_VERSION;
const char kCertifiedDownloaderVersion[] = ZORBIT_CERTIFIED_DOWNLOADER_VERSION;

}  // namespace monitor
