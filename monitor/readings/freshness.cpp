// Stale readings at a glance: the tray icon on grey and the thermometer greyed, until the
// next readings record.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "monitor/Unit1.h"
#include "monitor/readings/staleness.h"

namespace monitor {

void TMain::showReadingsFreshness() {
    std::optional<std::int64_t> age;
    // A clock set back makes no readings older than new.
    if (lastReadingsAt)
        age = std::max<std::int64_t>(0, services_.clock.unixSeconds() - *lastReadingsAt);
    const bool stale = readings::readingsStale(age, readingsRefreshMinutes(), offline());
    TrayIcon1.SetGreyed(stale);
    Image.SetGreyed(stale);
}

}  // namespace monitor
