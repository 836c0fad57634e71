// The forecast and webcam pane: the chosen page shown with a fresh time stamp, kept fresh by
// Timer2 and the "Aktualizovat" button, and every navigation watched for the thermometer
// map's links.
#include <exception>
#include <string>

#include "common/addresses.h"
#include "common/ini_file.h"
#include "common/whole_number.h"
#include "monitor/Unit1.h"
#include "monitor/pages/page_rules.h"
#include "monitor/pages/time_stamp.h"

namespace monitor {

void TMain::ComboBox2Change(ui::TObject*) {
    // One read for the entry's keys: a file of thousands of pages is read and parsed once.
    const common::IniValues pages =
        common::IniFile(dataPath("Data\\pwc.ini"), services_.files).read();
    const std::string entry = std::to_string(ComboBox2.ItemIndex() + 1);
    const std::string address =
        pages::stampAddress(pages.readString("Main", entry + "C", ""),
                            pages.readString("Main", entry + "F", ""), services_.clock);
    if (fullEcho) application().ShowMessage(address);
    // Any choice ends the refusal of the page chosen before, which gives the status bar back
    // to the readings cycle unless this page is refused too.
    const bool refusalStood = chosenPageRefused;
    chosenPageRefused = !offline() && !showInPane(address);
    if (refusalStood && !chosenPageRefused) StatusBar.SetPanelText(2, readingsCycle.status);

    const bool webcam = !pages.readString("Main", entry + "T", "").empty();
    Timer2.SetInterval(pageRefreshInterval(webcam));
    webcamSelected = webcam;
    Timer2.SetEnabled(!chosenPageRefused);
}

void TMain::SpeedButton2Click(ui::TObject* Sender) {
    if (Nastaven1.Checked()) Nastaven1Click(Sender);
    // Back from a menu page, or from the settings panel: the chosen page again.
    if (!Timer2.Enabled()) {
        ComboBox2Change(Sender);
        return;
    }
    Timer2.SetEnabled(true);
    if (offline() || pagesNotRefreshed()) return;
    switch (webcamRefresh()) {
        case PageRefresh::LoadAnew:
            ComboBox2Change(Sender);
            break;
        case PageRefresh::Complete:
            CppWebBrowser1.Refresh2(kCompleteRefresh);
            break;
        case PageRefresh::Normal:
            CppWebBrowser1.Refresh2(kNormalRefresh);
            break;
    }
}

void TMain::Timer2Timer(ui::TObject* Sender) {
    // Restoring the window or going online starts the timer whatever the pane shows, and a
    // refused page has nothing to refresh.
    if (pagesNotRefreshed() || chosenPageRefused) {
        Timer2.SetEnabled(false);
        return;
    }
    if (!offline()) SpeedButton2Click(Sender);
}

void TMain::CppWebBrowser1BeforeNavigate2(ui::TObject*, const std::string& URL) {
    lastNavigatedUrl = URL;
    if (lastNavigatedUrl.find('#') == std::string::npos && localDataMode() &&
        lastNavigatedUrl != kBlankPage &&
        !services_.files.exists(pages::localPathOf(lastNavigatedUrl)) &&
        !isMapPage(lastNavigatedUrl)) {
        // Not for the blank page, which names no file on purpose, nor for the map page itself:
        // without its file it would open itself for ever.
        Mapazorbit1Click(this);
    }
    if (!mapPageShown) return;
    // Nested navigations may have replaced the address since.
    const auto ending = pages::mapLinkEnding(lastNavigatedUrl, server.Text());
    if (!ending) return;
    try {
        ComboBox1.SetItemIndex(common::toWholeNumber(*ending));
        ComboBox1Change(this);
    } catch (const std::exception&) {
        // Any address of the link's length counts as a link; one that is none ends the map.
        mapPageShown = false;
    }
    if (mapPageShown) Mapazorbit1Click(this);
}

void TMain::PredpovedDblClick(ui::TObject*) {
    services_.shell.open(Handle(), common::kForecastProviderSite);
}

bool TMain::isMapPage(const std::string& address) const {
    return pages::localPathOf(address) == pages::localPathOf(server.Text() + kMapPagePath);
}

}  // namespace monitor
