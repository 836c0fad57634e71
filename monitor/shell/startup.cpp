// The start-up sequence and the main window's life: first paint, minimise to the tray,
// restore, close, and the station link in the status bar.
#include <string>

#include "common/downloader_address.h"
#include "monitor/Unit1.h"

namespace monitor {
namespace {

// The third status panel, the station text, begins after the first two.
constexpr int kLinkPanelLeft = 220;

}  // namespace

void TMain::FormShow(ui::TObject*) {
    Pie1.SetVisible(false);
    SetCaption("Zorbit2");
    CppWebBrowser1.SetAlign(ui::TAlign::Client);
    if (const auto& topLevel = MainMenu1.Items().Items(); !topLevel.empty())
        topLevel.back()->SetRightJustify(true);
    // A step that fails shows its error and the sequence goes on: stopped here, it would leave
    // the monitor without its tick (no clock, no readings, no time-outs) for the whole session.
    guarded([this] { fillDefinitionLists(); });
    loadSettings();
    guarded([this] {
        if (readingsAtStart()) SpeedButton1Click(this);
    });
    // Only the first run of a process asks: a reload after new definitions has set the label.
    // The tick makes the check once the start-up readings are in (versionCheckAtStartUp).
    startUpVersionCheckDue = !startUpSequenceHasRun() && versionCheckAtStart();
    const std::string now = services_.clock.localDateTimeText();
    StatusBar.SetPanelText(1, now);
    Label15.SetCaption(now);
    showDownloaderLine();
    Timer1.SetEnabled(true);
}

// The label shows when the latest start-up sequence ran, and what it shows before the first.
bool TMain::startUpSequenceHasRun() const { return Label15.Caption() != kNeverStarted; }

std::string TMain::defaultDownloaderPath() const { return dataPath("gorlan.exe"); }

void TMain::showDownloaderLine() {
    std::string line;
    if (services_.files.exists(defaultDownloaderPath())) {
        line = "Gorlan " + certifiedDownloaderVersion;
    } else if (certifiedDownloaderVersion.empty()) {
        line = kUnknownDownloader;
    } else {
        line = "Neznámý, verze " + certifiedDownloaderVersion;
    }
    AboutBox->Label17.SetCaption(line);
}

void TMain::FormPaint(ui::TObject*) {
    if (!firstPaint) return;
    if (startMinimised()) application().Minimize();
    firstPaint = false;
}

// A failed save throws, and the platform keeps a form open whose close query failed.
void TMain::FormCloseQuery(ui::TObject* Sender, bool&) {
    if (saveOnExit()) Button2Click(Sender);
}

void TMain::Konec1Click(ui::TObject*) { Close(); }

void TMain::Obnovit1Click(ui::TObject*) { application().Restore(); }

void TMain::ApplicationEvents1Minimize(ui::TObject*) {
    Timer2.SetEnabled(false);
    // Minimised, the monitor lives in the tray only.
    application().SetTaskbarButtonVisible(false);
}

void TMain::ApplicationEvents1Restore(ui::TObject*) {
    if (!pagesNotRefreshed()) Timer2.SetEnabled(true);
}

void TMain::StatusBarMouseMove(ui::TObject*, ui::TShiftState, int X, int) {
    StatusBar.SetCursor(X > kLinkPanelLeft ? ui::TCursor::HandPoint : ui::TCursor::Default);
}

void TMain::StatusBarMouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int X, int) {
    if (X <= kLinkPanelLeft) return;
    // The link comes from a delivered record, so only a web address may reach the shell: any
    // other target could start a program or open a local file. The panel shows the station,
    // so a refused link is not told there.
    if (const auto link = common::downloaderArgument(stationLink, common::AllowedSchemes::Web))
        services_.shell.open(Handle(), *link);
}

}  // namespace monitor
