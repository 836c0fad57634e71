// The main window's controls as designed: parents, captions, hints, positions and limits.
#include <initializer_list>
#include <string>
#include <utility>

#include "monitor/Unit1.h"

namespace monitor {
namespace {

// The one bold font, used by SpeedButton1 and Button2.
const ui::TFont kBold{.bold = true};

struct Bounds {
    int left, top, width, height;
};

// Every control goes through here, so each gets its parent, bounds, caption and hint; a control
// given none gets an empty caption and hint.
void put(ui::TControl& control, ui::TControl& parent, Bounds bounds, std::string caption = {},
         std::string hint = {}) {
    control.SetParent(&parent);
    control.SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    control.SetCaption(std::move(caption));
    control.SetHint(std::move(hint));
}

// The edit holds the number; the arrows beside it step it within their limits.
void putNumber(ui::TEdit& edit, ui::TUpDown& arrows, ui::TControl& parent, Bounds bounds, int min,
               int max, int start, std::string hint = {}) {
    put(edit, parent, bounds, {}, std::move(hint));
    // The arrows are 15 pixels wide and start where the edit ends: Edit1 at 54 with width 27 puts
    // them at 81, ending at 96, one pixel short of the unit labels at 97.
    put(arrows, parent, {bounds.left + bounds.width, bounds.top, 15, bounds.height});
    arrows.SetRange(min, max);
    arrows.SetAssociate(&edit);
    arrows.SetPosition(start);
}

void putCheckBox(ui::TCheckBox& box, ui::TControl& parent, int top, int width, std::string caption,
                 std::string hint = {}) {
    // Check boxes sit at left 8 and are 17 high; the callers' tops 16, 33, 50, 67 and 84 stack
    // them 17 apart with no gap.
    put(box, parent, {8, top, width, 17}, std::move(caption), std::move(hint));
}

}  // namespace

// Builds the main window: the aligned frame, the top band with its three parts, the status bar,
// the hidden helpers and the tray icon, then the settings panel.
void TMain::createControls() {
    SetCaption("Zorbit2");
    SetClientSize(451, 416);
    SetMenu(&MainMenu1);

    // The aligned controls in the order the alignment stacks them: the top band, then the
    // bottom ones upwards, then the pane that takes the rest.
    put(Panel1, *this, {0, 0, 451, 87});
    Panel1.SetAlign(ui::TAlign::Top);
    // 19 high from 397 ends at 416, the client height; Predpoved above it covers 366 to 397.
    put(StatusBar, *this, {0, 397, 451, 19});
    StatusBar.SetAlign(ui::TAlign::Bottom);
    put(Predpoved, *this, {0, 366, 451, 31}, "Předpověď počasí na další den nebyla získána.");
    Predpoved.SetAlign(ui::TAlign::Bottom);
    Predpoved.SetAlignment(ui::TAlignment::Center);
    Predpoved.SetWordWrap(true);
    // From 87, the band's height, 279 reaches 366, where Predpoved begins.
    put(CppWebBrowser1, *this, {0, 87, 451, 279});
    CppWebBrowser1.SetAlign(ui::TAlign::Client);

    // Wide enough for the units right of the page intervals' arrows; the sources' group beside
    // it gives up the room.
    put(GroupBox2, Panel1, {2, 0, 120, 85}, " Aktualizace ");
    put(Label1, GroupBox2, {6, 19, 40, 13}, "Zorbit");
    // Edit1 is the field the tick reads for the readings refresh: 0, empty or no number means no
    // refresh, and the 30 it starts with gives a request every 1800 ticks.
    putNumber(Edit1, UpDown1, GroupBox2, {54, 15, 27, 21}, 0, 999, 30);
    put(Label2, GroupBox2, {6, 41, 40, 13}, "Počasí");
    putNumber(Edit4, UpDown3, GroupBox2, {54, 37, 27, 21}, 0, 100, 30);
    put(Label26, GroupBox2, {97, 41, 16, 13}, "min");
    put(Label3, GroupBox2, {6, 63, 40, 13}, "WebCam");
    putNumber(Edit5, UpDown4, GroupBox2, {54, 59, 27, 21}, 0, 100, 30);
    put(Label27, GroupBox2, {97, 63, 16, 13}, "sec");

    // The band's three parts sit side by side: 2 + 120 leaves a gap to 124, 124 + 142 ends at 266,
    // and Panel2 at 267 with width 184 ends at 451, the client width.
    put(GroupBox3, Panel1, {124, 0, 142, 43}, " Zdrojová data ");
    put(ComboBox1, GroupBox3, {5, 16, 65, 21});
    // DropDownList: the box takes only its own items, nothing typed.
    ComboBox1.SetStyle(ui::TComboBoxStyle::DropDownList);
    put(ComboBox2, GroupBox3, {72, 16, 65, 21}, {}, "Zobrazí vybranou předpověď či webkameru");
    ComboBox2.SetStyle(ui::TComboBoxStyle::DropDownList);
    put(SpeedButton1, Panel1, {124, 44, 142, 21}, "Zorbit2");
    SpeedButton1.SetFlat(true);
    SpeedButton1.SetFont(kBold);
    put(SpeedButton2, Panel1, {124, 65, 142, 21}, "Aktualizovat", "Aktualizuje počasí/WebCam");
    SpeedButton2.SetFlat(true);

    // The labels fit their texts; a value sits far enough right of its caption for the
    // wider fonts some systems substitute.
    put(Panel2, Panel1, {267, 0, 184, 87});
    Panel2.SetColor(ui::clWhite);
    put(Image, Panel2, {2, 3, 34, 81}, {}, "Je -- °C");
    put(Label4, Panel2, {40, 1, 72, 13}, "Aktuální teplota");
    put(Label9, Panel2, {40, 13, 72, 13}, "Neznámá");
    put(Label5, Panel2, {40, 25, 72, 13}, "Vítr fouká v úhlu");
    put(Label13, Panel2, {40, 37, 72, 13}, "neznámém");
    put(Label16, Panel2, {40, 49, 52, 13}, "Oblačnost:");
    put(Label18, Panel2, {104, 49, 76, 13}, "Neznámá");
    put(Label7, Panel2, {40, 61, 96, 13}, "Aktualizováno před");
    // The seconds since the last readings: the tick parses this caption and writes it back one
    // higher, so it starts as a number.
    put(Label6, Panel2, {154, 61, 28, 13}, "0");
    put(Label15, Panel2, {40, 73, 140, 13}, kNeverStarted);
    put(Pie1, Panel2, {112, 0, 70, 70});
    Pie1.SetColor(15790320);
    Pie1.SetPenColor(ui::clGray);
    // Over the whole panel, so that the compact window sees every mouse move on it.
    put(PaintBox1, Panel2, {0, 0, 184, 87});

    // Panel 0 shows the clock from the tick, and panel 2 the cycle's status, such as the text for
    // the offline mode.
    StatusBar.AddPanel({"", 110, ui::TBevelCut::Lowered});
    StatusBar.AddPanel({"", 110, ui::TBevelCut::Lowered});
    StatusBar.AddPanel({"", 50, ui::TBevelCut::None});
    // The progress bar, hidden at first, lies over the status bar from 224, just past its two
    // 110-wide panels, 110 + 110 = 220.
    put(ProgressBar1, *this, {224, 400, 212, 14});
    ProgressBar1.SetVisible(false);
    // Out of sight but a visible control, so that the downloader finds its window.
    put(Pocasi, *this, {100, -100, 213, 21});
    // Deliveries arrive as this control's text, as deliver() in the tick tests sets it.
    Pocasi.SetText("Pocasi");

    TrayIcon1.SetIcons(&ImageList1);
    TrayIcon1.SetHint("Zorbit2");
    TrayIcon1.SetPopupMenu(&PopupMenu1);
    TrayIcon1.SetVisible(true);

    // The settings controls come last, onto the same form.
    createSettingsPanel();
}

// Lays the settings groups and the shadowed title over the browser pane's area, from 96 down to
// 361, and leaves them all hidden.
void TMain::createSettingsPanel() {
    put(GroupBox5, *this, {8, 128, 177, 107}, " Obecné ");
    putCheckBox(CheckBox2, GroupBox5, 16, 161, "Offline režim",
                "Zorbit2 nestahuje žádná data - tedy ani meteo, ani počasí či webkamery");
    putCheckBox(CheckBox3, GroupBox5, 33, 161, "Při ukončení uložit nastavení",
                "Zorbit2 uloží nastavení, když ho ukončíte z nabídky nebo zavřením okna");
    putCheckBox(CheckBox4, GroupBox5, 50, 161, "Po spuštění stáhnout data",
                "Zorbit2 hned po spuštění stáhne aktuální meteo data");
    putCheckBox(CheckBox6, GroupBox5, 67, 161, "Neaktualizovat PočWebCam",
                "Budou se aktualizovat pouze meteo informace, počasí či webkamery se "
                "aktualizovat nebudou (volba je vždy aktivní, je-li Zorbit2 minimalizován v "
                "SysTrayi)");
    putCheckBox(CheckBox7, GroupBox5, 84, 161, "Spouštět minimalizovaně",
                "Po spuštění se nezobrazí hlavní okno Zorbitu2, rovnou se zobrazí pouze v "
                "SysTrayi");

    put(GroupBox4, *this, {192, 128, 249, 81}, " Získávání dat ");
    put(Label20, GroupBox4, {8, 19, 36, 13}, "Gorlan");
    put(Gorlanpath, GroupBox4, {48, 15, 167, 21}, {},
        "Zorbit2 získává data pomocí downloaderu dat. Ten je volitelný, uveďte zde prosím "
        "cestu k němu. Standardně je ve stejném adresáři, jako Zorbit (autodetekce)");
    put(SpeedButton3, GroupBox4, {218, 14, 23, 22}, {},
        "Gorlan můžete vybrat pomocí standardního dialogového okna");
    SpeedButton3.SetFlat(true);
    SpeedButton3.SetGlyph(&ImageList5, 0);
    put(Label23, GroupBox4, {8, 42, 56, 13}, "Timeout po");
    // The time-out in seconds: 0 to 99, two digits, 30 at start; the tick keeps 30 until the field
    // holds a number, and 0 makes every waiting tick time out.
    putNumber(Edit6, UpDown5, GroupBox4, {66, 38, 22, 21}, 0, 99, 30,
              "Počet sekund, které uplynou, než se Zorbit2 bude snažit stáhnout data z další "
              "lokace");
    Edit6.SetMaxLength(2);
    put(Label24, GroupBox4, {106, 42, 72, 13}, "sec, opakovat");
    // The switch limit, 5 at start; with 0 the first time-out turns the offline mode on.
    putNumber(Edit7, UpDown6, GroupBox4, {180, 38, 22, 21}, 0, 99, 5,
              "Kolikrát má Zorbit přepnout lokaci, než se přepne do Offline režimu");
    Edit7.SetMaxLength(2);
    put(Label25, GroupBox4, {220, 42, 24, 13}, "krát");
    putCheckBox(CheckBox9, GroupBox4, 61, 233, "Webkamery pouze obnovit, nenačítat znovu",
                "Obnovit z cache (Úplně zaškrtnuté)/Obnovit z Internetu/Načíst znovu "
                "(Odškrtnuté)");
    // Three states, matching the three choices in its hint.
    CheckBox9.SetAllowGrayed(true);

    put(GroupBox1, *this, {192, 211, 249, 84}, " TinyZorbit ");
    put(Label17, GroupBox1, {8, 20, 64, 13}, "Průhlednost");
    // Translucency from 0 to 255, 175 at start; three characters allow texts past 255, which come
    // out modulo 256 when restored, 300 as 44.
    putNumber(Edit2, UpDown2, GroupBox1, {76, 16, 28, 21}, 0, 255, 175,
              "Rozsah je od 0 (úplně průhledné) do 255 (úplně neprůhledné). Průhlednost je k "
              "dispozici pouze ve Windows 2000 či Windows XP");
    Edit2.SetEditMask("000;1; ");
    Edit2.SetMaxLength(3);
    putCheckBox(CheckBox1, GroupBox1, 42, 233, "Při přejezdu myši přes okno zviditelnit");
    putCheckBox(CheckBox5, GroupBox1, 61, 233, "Okno vždy navrchu");

    put(GroupBox6, *this, {192, 296, 249, 65}, " Ostatní ");
    put(Label11, GroupBox6, {8, 20, 36, 13}, "Server");
    // The server box: its items are the switch's list, and its text is the address requests are
    // built from.
    put(server, GroupBox6, {48, 16, 193, 21}, {},
        "Definuje odkud má Zorbit2 získávat data (lze nastavit i v tpl.ini). Smažete-li celé "
        "pole, nastaví se stahování dat z pevného disku");
    putCheckBox(CheckBox8, GroupBox6, 42, 233, "Zjišťovat po spuštění přítomnost nové verze");

    put(GroupBox7, *this, {8, 240, 177, 45}, " Příkazová řádka ");
    put(CmdL, GroupBox7, {8, 16, 161, 21}, {},
        "Zadejte příkazy nebo je vyberte z nabídky a stiskněte klávesu Enter");
    fillCommandBox();

    put(GroupBox8, *this, {8, 288, 177, 73});
    put(Button4, GroupBox8, {4, 4, 169, 21}, "Obnovit předchozí zdrojová data",
        "Obnoví předchozí tpl.ini a pwc.ini (pouze za předpokladu, že jsou zálohovány v "
        "adresáři Data jako tpl.old a pwc.old)");
    put(Button1, GroupBox8, {4, 26, 169, 21}, "Nastavení Proxy podle MSIE",
        "Automaticky nastaví Proxy podle nastavení Internet Exploreru. Autentifikace zatím "
        "není podporována");
    put(Button2, GroupBox8, {4, 48, 82, 21}, "Uložit", "Uloží nastavení Zorbitu2");
    Button2.SetFont(kBold);
    put(Button3, GroupBox8, {91, 48, 82, 21}, "Zavřít",
        "Zavře okno Nastavení a zobrazí okno počasí a webkamer");

    // A shadowed title: the black copy lies two pixels lower and one to the left.
    put(Label21, *this, {176, 96, 100, 24}, "Nastavení");
    Label21.SetFont({.name = "Arial", .height = 21, .bold = true, .color = ui::clWhite});
    put(Label22, *this, {175, 98, 100, 24}, "Nastavení");
    Label22.SetFont({.name = "Arial", .height = 21, .bold = true, .color = ui::clBlack});

    // Hidden at the end, so the window opens without the settings over the pane.
    for (ui::TControl* part :
         std::initializer_list<ui::TControl*>{&GroupBox1, &GroupBox4, &GroupBox5, &GroupBox6,
                                              &GroupBox7, &GroupBox8, &Label21, &Label22})
        part->SetVisible(false);
}

}  // namespace monitor
