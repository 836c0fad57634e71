// Starting readings requests: the update button, the choice of a thermometer, and the
// offline switch that stops them; the cycle's news in the status bar.
#include <string>
#include <utility>

#include "common/ini_file.h"
#include "monitor/Unit1.h"
#include "monitor/readings/readings_rules.h"

namespace monitor {

void TMain::SpeedButton1Click(ui::TObject*) {
    // With no thermometer chosen (an empty list, or a stored choice the list no longer has)
    // there is nothing to ask for, and nothing the user did wrong.
    if (offline() || ComboBox1.ItemIndex() < 0) return;
    TrayIcon1.SetHint("Aktualizuji...");
    showCycleStatus("Stahuji data z " + server.Text() + "...");
    SpeedButton1.SetEnabled(false);
    // Set before the address is formed and checked: a request that cannot be made is left to
    // the time-out, which goes on to the next server.
    readingsCycle.updatePending = true;
    startDownloader(readings::requestAddress(server.Text(), currentSourcePath));
}

void TMain::showCycleStatus(std::string text) {
    readingsCycle.status = std::move(text);
    if (!chosenPageRefused) StatusBar.SetPanelText(2, readingsCycle.status);
}

void TMain::ComboBox1Change(ui::TObject*) {
    const common::IniFile definitions(dataPath("Data\\tpl.ini"), services_.files);
    currentSourcePath =
        definitions.readString("Main", std::to_string(ComboBox1.ItemIndex() + 1) + "C", "");
    SpeedButton1Click(this);
}

void TMain::CheckBox2Click(ui::TObject*) {
    Timer2.SetEnabled(!offline());
    readingsCycle.updatePending = offline();
    // The downloader finds this window by its caption, so offline it delivers nowhere.
    SetCaption(offline() ? "Zorbit2 [Offline]" : "Zorbit2");
    showReadingsFreshness();
}

}  // namespace monitor
