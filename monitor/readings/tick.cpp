// The one-second tick: time-outs and server switches, the periodic refresh, the clock, the
// seconds since the last readings, and the moments other subsystems wait for.
#include <optional>
#include <string>

#include "common/whole_number.h"
#include "monitor/Unit1.h"
#include "monitor/readings/readings_rules.h"

namespace monitor {

void TMain::Timer1Timer(ui::TObject*) {
    ++tickCount;
    if (selfUpdate) watchSelfUpdate();

    // While the network comes back after a wake, no answer is expected yet.
    if (!offline() && !networkWaitSeconds) {
        readings::ReadingsCycle& cycle = readingsCycle;
        if (cycle.updatePending) ++cycle.waitSeconds;
        // A field without a number must not switch the time-outs off: an unanswered request
        // would then wait for good, and the refresh, which waits for it, stop. The last number
        // holds instead, the form's defaults until there was one, and the tick raises no error
        // box every second.
        cycle.switchLimit = switchLimitSetting().value_or(cycle.switchLimit);
        cycle.timeoutSeconds = timeoutSetting().value_or(cycle.timeoutSeconds);
        if (cycle.waitSeconds > cycle.timeoutSeconds) switchServer();
    }

    // Some seconds after a hover. A translucency that is no number ends this tick in the
    // error box, once per hover.
    restoreTranslucency();

    // The state is read again: the time-out above may just have turned the offline mode on.
    if (!offline()) {
        // Only this cycle writes the caption; should it ever hold no count, counting restarts.
        const int seconds = common::parseWholeNumber(Label6.Caption()).value_or(0);
        Label6.SetCaption(std::to_string(seconds + 1));
    }

    StatusBar.SetPanelText(0, services_.clock.localDateTimeText());
    if (startUpVersionCheckDue) versionCheckAtStartUp();

    showReadingsFreshness();
    // After a wake the request comes where the refresh would, whether one waits or not.
    if (networkWaitSeconds) {
        refreshAfterWake();
        return;
    }
    if (readingsCycle.updatePending) return;
    // An interval of 0 has no multiples to wait for: no refresh.
    const std::optional<int> minutes = readingsRefreshMinutes();
    if (minutes && *minutes != 0 && tickCount % (60LL * *minutes) == 0) SpeedButton1Click(this);
}

void TMain::switchServer() {
    if (const std::optional<int> next = readings::nextServer(server.Items(), server.ItemIndex())) {
        server.SetItemIndex(*next);
        serverChosenByUser = false;
    }
    // Compared for equality: a limit lowered below the switches made lets them go on until
    // a delivery resets the count.
    readings::ReadingsCycle& cycle = readingsCycle;
    if (cycle.switchCount == cycle.switchLimit) {
        CheckBox2.SetChecked(true);
        showCycleStatus("Nelze stáhnout požadovaná data.");
        cycle.switchCount = 0;
        return;
    }
    showCycleStatus("Zkouším " + server.Text());
    ++cycle.switchCount;
    cycle.waitSeconds = 0;
    SpeedButton1Click(this);
}

}  // namespace monitor
