// The monitor's version, as the build sets it.
#include "monitor/Unit1.h"

namespace monitor {

const char kMonitorVersion[] = ZORBIT_PROGRAM_VERSION;

}  // namespace monitor
