// The menus' pages: the data server's pages in the pane, the help files and the maker's
// pages in the user's browser, and the About box.
#include <string>

#include "common/addresses.h"
#include "monitor/Unit1.h"

namespace monitor {

bool TMain::showServerPage(const char* path) {
    // The refresh would navigate away from the page; "Aktualizovat" brings the chosen one back.
    Timer2.SetEnabled(false);
    if (Nastaven1.Checked()) Nastaven1Click(this);
    return showInPane(server.Text() + path);
}

void TMain::Pedpovpoas1Click(ui::TObject*) { showServerPage("soft/zorbit/t_predpoved.php"); }
void TMain::Grafteplot1Click(ui::TObject*) { showServerPage("soft/zorbit/grafteplot.html"); }
void TMain::Teplotnrekordy1Click(ui::TObject*) { showServerPage("soft/zorbit/t_rekordy.php"); }
void TMain::Internetovmanul1Click(ui::TObject*) { showServerPage("soft/zorbit/t_manual.html"); }
void TMain::Licence1Click(ui::TObject*) { showServerPage("soft/zorbit/licence.html"); }
void TMain::Podkovn1Click(ui::TObject*) { showServerPage("soft/zorbit/podekovani.html"); }
void TMain::Onlinezorbity1Click(ui::TObject*) { showServerPage("soft/zorbit/onlinetep.html"); }

void TMain::Mapazorbit1Click(ui::TObject*) {
    // A map that the pane does not show has no links to watch.
    if (showServerPage(kMapPagePath)) mapPageShown = true;
}

void TMain::Obsah1Click(ui::TObject*) {
    services_.shell.open(Handle(), dataPath("Data\\index.html"));
}
void TMain::Rejstk1Click(ui::TObject*) {
    services_.shell.open(Handle(), dataPath("Data\\rejstrik.html"));
}
void TMain::Portal1Click(ui::TObject*) { services_.shell.open(Handle(), common::kMakerPortal); }

void TMain::HomepageZorbitu1Click(ui::TObject*) {
    openWebPage(server.Text() + "?software;zorbit2");
}

void TMain::Oprogramu1Click(ui::TObject*) {
    AboutBox->Label1.SetCaption("Verze: " + monitorVersion);
    AboutBox->serverAddress = server.Text();
    AboutBox->ShowModal();
}

}  // namespace monitor
