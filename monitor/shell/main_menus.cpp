// The main menu and the tray icon's menu as designed: items, captions, shortcuts, hints.
#include <string>
#include <utility>

#include "common/addresses.h"
#include "monitor/Unit1.h"

namespace monitor {
namespace {

// Shortcut builders: a bare key, Ctrl plus the key, and Ctrl+Alt plus the key.
constexpr ui::TShortCut key(ui::TKey key) { return {key, {}}; }
constexpr ui::TShortCut ctrl(ui::TKey key) { return {key, {.ctrl = true}}; }
constexpr ui::TShortCut ctrlAlt(ui::TKey key) { return {key, {.alt = true, .ctrl = true}}; }

// Each item gets every property set, so an omitted shortcut or hint is written as empty and
// replaces whatever the item held before. Only after that is the item added under its parent.
void add(ui::TMenuItem& parent, ui::TMenuItem& item, std::string caption,
         ui::TShortCut shortCut = {}, std::string hint = {}) {
    item.SetCaption(std::move(caption));
    item.SetShortCut(shortCut);
    item.SetHint(std::move(hint));
    parent.Add(item);
}

}  // namespace

// The menu bar's items draw their pictures from ImageList3. The two bar menus are filled first,
// then the tray's popup menu, each in the order the calls are written.
void TMain::createMenus() {
    MainMenu1.SetImages(&ImageList3);
    ui::TMenuItem& bar = MainMenu1.Items();

    add(bar, Program1, "Program");
    add(Program1, Aktualizovatzorbit1, "Aktualizovat zorbit", key(ui::keys::F5));
    // Marked as the default item of the Program menu.
    Aktualizovatzorbit1.SetDefault(true);
    add(Program1, Aktualizovatdata1, "Aktualizovat zdrojová data");
    add(Program1, N4, "-");
    add(Program1, Pedpovpoas1, "Předpověď počasí");
    add(Program1, Grafteplot1, "Graf teplot");
    add(Program1, Mapazorbit1, "Mapa zorbitů", ctrl('M'));
    add(Program1, Teplotnrekordy1, "Teplotní rekordy");
    add(Program1, titeplotu1, "Číst teplotu", ctrlAlt('C'));
    // Created hidden, like the tray's copy below; both carry the same Ctrl+Alt+C shortcut.
    titeplotu1.SetVisible(false);
    add(Program1, N5, "-");
    add(Program1, TinyZorbit1, "TinyZorbit", key(ui::keys::F7));
    add(Program1, Nastaven1, "Nastavení", key(ui::keys::F8));
    add(Program1, Uloitnastaven1, "Uložit nastavení");
    add(Program1, N1, "-");
    add(Program1, Konec1, "Konec", ctrl('Q'));

    add(bar, Npovda1, "Nápověda");
    add(Npovda1, Obsah1, "Obsah", key(ui::keys::F1));
    add(Npovda1, Rejstk1, "Rejstřík");
    add(Npovda1, Internetovmanul1, "Internetový manuál", ctrl(ui::keys::F1));
    add(Npovda1, Licence1, "Licence");
    add(Npovda1, N8, "-");
    add(Npovda1, Existujenovjveze1, "Je novější verze?");
    // The caption comes from the shared constant, not from text written here.
    add(Npovda1, Portal1, common::kMakerPortalName);
    add(Npovda1, HomepageZorbitu1, "Homepage Zorbitu");
    add(Npovda1, N3, "-");
    add(Npovda1, Podkovn1, "Poděkování");
    add(Npovda1, Onlinezorbity1, "Online zorbity");
    add(Npovda1, Oprogramu1, "O programu....", ctrl('A'));

    ui::TMenuItem& tray = PopupMenu1.Items();
    // The tray items carry hints, while the bar menus' items get none.
    add(tray, Aktualizovat1, "Aktualizovat", ctrl('A'), "Aktualizuje zorbit");
    add(tray, stteplotu1, "Číst teplotu", ctrlAlt('C'));
    stteplotu1.SetVisible(false);
    // Offered only while the window is compact.
    add(tray, Minimlnvelikost1, "Minimální velikost", ctrlAlt('M'));
    // Added like the rest, then switched off through offerMinimalSize, the same call that offers
    // it later.
    offerMinimalSize(false);
    add(tray, Obnovit1, "Obnovit", {}, "Zobrazí hlavní okno zorbitu");
    Obnovit1.SetDefault(true);
    add(tray, N2, "-");
    add(tray, Konec2, "Konec", ctrl('Q'), "Ukončí zorbit");
}

}  // namespace monitor
