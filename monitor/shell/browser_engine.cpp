#include "monitor/shell/browser_engine.h"

#include "common/path_rules.h"

namespace monitor {

void requestNewestBrowserEngine(sys::Registry& registry, const std::string& executablePath) {
    // A renamed copy of the program is another name to the control.
    const std::string programName = common::fileNameOf(executablePath);
    if (registry.currentUserValueExists(kBrowserEmulationKey, programName)) return;
    // Refused, the pane shows its pages in the oldest mode, as it would without the request:
    // no box, which would come back at every start, as the refusal does.
    registry.writeCurrentUserNumber(kBrowserEmulationKey, programName, kNewestBrowserEngine);
}

}  // namespace monitor
