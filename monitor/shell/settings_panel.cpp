// The settings panel: opened in the place of the browser pane, and the handlers of its
// controls that take effect at once.
#include <initializer_list>
#include <string>

#include "monitor/Unit1.h"

namespace monitor {
namespace {

// The pane is this wide, and out of sight, exactly while the panel is open.
constexpr int kClosedPaneWidth = 10;
constexpr int kPaneOutOfSight = -100;

}  // namespace

bool TMain::settingsPanelOpen() const { return CppWebBrowser1.Width() == kClosedPaneWidth; }

void TMain::Nastaven1Click(ui::TObject* Sender) {
    const std::initializer_list<ui::TControl*> panel{&GroupBox1, &GroupBox4, &GroupBox5, &GroupBox6,
                                                     &GroupBox7, &GroupBox8, &Label21,   &Label22};
    if (settingsPanelOpen()) {
        Nastaven1.SetChecked(false);
        CppWebBrowser1.SetAlign(ui::TAlign::Client);
        for (ui::TControl* part : panel) part->SetVisible(false);
        return;
    }
    Nastaven1.SetChecked(true);
    if (compactMode()) TinyZorbit1Click(Sender);
    Timer2.SetEnabled(false);
    CppWebBrowser1.SetAlign(ui::TAlign::None);
    CppWebBrowser1.SetWidth(kClosedPaneWidth);
    CppWebBrowser1.SetLeft(kPaneOutOfSight);
    for (ui::TControl* part : panel) part->SetVisible(true);
}

void TMain::Edit4Change(ui::TObject*) {
    // The box of the kind of page shown counts, whichever box was edited.
    Timer2.SetInterval(pageRefreshInterval(webcamSelected));
}

void TMain::CheckBox6Click(ui::TObject*) { Timer2.SetEnabled(!pagesNotRefreshed()); }

void TMain::SpeedButton3Click(ui::TObject*) {
    OpenDialog1.SetDefaultExt("exe");
    OpenDialog1.SetFilter(
        "Programy (*.exe)|*.exe|Zástupci a dávky (*.lnk, *.bat)|*.lnk;*.bat|Všechny soubory "
        "(*.*)|*.*");
    if (OpenDialog1.Execute()) Gorlanpath.SetText(OpenDialog1.FileName());
}

void TMain::GorlanpathDblClick(ui::TObject*) { Gorlanpath.SetText(defaultDownloaderPath()); }

void TMain::Button1Click(ui::TObject*) {
    services_.shell.open(Handle(), downloaderPath(), "proxy");
}

void TMain::serverChange(ui::TObject* Sender) {
    // A text that is one of the list's entries, picked or typed, is that entry; an emptied box
    // is the user's choice of the data directory.
    serverChosenByUser = server.ItemIndex() < 0;
    if (server.Text().empty()) server.SetText(localDataServer());
    if (!readingsCycle.updatePending) return;
    readingsCycle.updatePending = false;
    SpeedButton1Click(Sender);
}

std::string TMain::localDataServer() const {
    std::string directory = services_.files.currentDirectory();
    for (char& c : directory)
        if (c == '\\') c = '/';
    return kLocalServerPrefix + directory + "/Data/";
}

bool TMain::localDataMode() const {
    return serverChosenByUser && server.Text().starts_with(kLocalServerPrefix);
}

}  // namespace monitor
