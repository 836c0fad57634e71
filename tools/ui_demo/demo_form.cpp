/*
 * Builds the demo form in three steps from its constructor: menus, then controls with their places
 * and starting values, then the event handlers that echo what the user does into the labels. Each
 * step only sets properties on members the header has already constructed. The handlers capture
 * this and read or write sibling members. Two handlers do more than echo: the Pocasi edit puts
 * back its resting text after any other text arrives, and the browser follows a marked address
 * with a second navigation.
 */
#include "demo_form.h"

#include <string>
#include <string_view>

namespace {

// Suffix that makes OnBeforeNavigate2 start a second navigation to the same address without it.
constexpr std::string_view kAgainMark = "#znovu";

// Unchecked and any value outside the three cases both leave the switch and get the unchecked
// name.
const char* stateName(ui::TCheckBoxState state) {
    switch (state) {
        case ui::TCheckBoxState::Checked:
            return "zaškrtnuto";
        case ui::TCheckBoxState::Grayed:
            return "šedé";
        case ui::TCheckBoxState::Unchecked:
            break;
    }
    return "nezaškrtnuto";
}

// Pie1 and Label5 are placed with Panel1 and GroupBox1 as parent instead of the form.
void putOn(ui::TControl& control, ui::TControl& parent, int left, int top, int width, int height) {
    control.SetParent(&parent);
    control.SetBounds(left, top, width, height);
}

}  // namespace

TDemo::TDemo(ui::TApplication& application) : TForm(application) {
    SetCaption("Zorbit2 ui demo");
    SetClientSize(460, 420);
    createMenus();
    createControls();
    wireEvents();
}

void TDemo::createMenus() {
    Program1.SetCaption("Program");
    Aktualizovat1.SetCaption("Aktualizovat zorbit");
    Aktualizovat1.SetShortCut({ui::keys::F5, {}});
    Aktualizovat1.SetDefault(true);
    Zprava1.SetCaption("Zpráva");
    Zprava1.SetShortCut({'M', {.ctrl = true}});
    Zprava1.SetChecked(true);
    N1.SetCaption("-");
    Konec1.SetCaption("Konec");
    Konec1.SetShortCut({'Q', {.ctrl = true}});
    Napoveda1.SetCaption("Nápověda");
    Oprogramu1.SetCaption("O programu....");
    Oprogramu1.SetShortCut({'A', {.ctrl = true}});
    // In this order the separator N1 falls between Zprava1 and Konec1.
    for (ui::TMenuItem* item : {&Aktualizovat1, &Zprava1, &N1, &Konec1}) Program1.Add(*item);
    Napoveda1.Add(Oprogramu1);
    MainMenu1.Items().Add(Program1);
    MainMenu1.Items().Add(Napoveda1);
    Napoveda1.SetRightJustify(true);
    SetMenu(&MainMenu1);

    Obnovit1.SetCaption("Obnovit");
    Obnovit1.SetDefault(true);
    N2.SetCaption("-");
    Konec2.SetCaption("Konec");
    // This popup is the one the tray icon shows, set further down.
    for (ui::TMenuItem* item : {&Obnovit1, &N2, &Konec2}) PopupMenu1.Items().Add(*item);
}

void TDemo::createControls() {
    putOn(Edit1, *this, 8, 8, 200, 21);
    Edit1.SetText("Příliš žluťoučký kůň");
    putOn(CheckBox1, *this, 8, 40, 220, 17);
    CheckBox1.SetCaption("Webkamery pouze obnovit, nenačítat znovu");
    CheckBox1.SetAllowGrayed(true);
    putOn(ComboBox1, *this, 8, 64, 200, 21);
    ComboBox1.SetStyle(ui::TComboBoxStyle::DropDownList);
    for (const char* town : {"Praha", "Brno", "Ostrava", "Plzeň", "České Budějovice"})
        ComboBox1.AddItem(town);
    // Index 3 selects "Plzeň", the fourth town added.
    ComboBox1.SetItemIndex(3);
    putOn(Edit2, *this, 8, 96, 40, 21);
    putOn(UpDown1, *this, 48, 96, 17, 21);
    UpDown1.SetRange(0, 255);
    UpDown1.SetAssociate(&Edit2);
    // 200 lies inside the range 0..255 set just before.
    UpDown1.SetPosition(200);
    putOn(ProgressBar1, *this, 8, 128, 200, 14);
    ProgressBar1.SetPosition(40);

    putOn(Label1, *this, 240, 8, 210, 17);
    Label1.SetCaption("Tiků: 0");
    putOn(Label2, *this, 240, 32, 210, 17);
    Label2.SetCaption("Kliknuto: nic");
    putOn(Label3, *this, 240, 56, 210, 17);
    Label3.SetCaption("Menu: nic");
    putOn(Label4, *this, 240, 80, 210, 34);
    Label4.SetCaption("Přijato: nic");
    Label4.SetWordWrap(true);

    putOn(Panel1, *this, 240, 120, 210, 90);
    Panel1.SetColor(ui::clWhite);
    Panel1.SetBevels(ui::TBevelCut::None, ui::TBevelCut::Lowered);
    // The 70 by 70 pie starts 10 in from the left and top of the 210 by 90 panel.
    putOn(Pie1, Panel1, 10, 10, 70, 70);
    Pie1.SetColor(15790320);
    Pie1.SetPenColor(ui::clGray);
    Pie1.SetAngles(262, 278);

    putOn(GroupBox1, *this, 8, 150, 220, 60);
    GroupBox1.SetCaption(" Zdrojová data ");
    putOn(Label5, GroupBox1, 10, 24, 200, 17);
    Label5.SetCaption("Uvnitř skupiny");
    // Keeps its design bounds; the labels above fit their texts.
    Label5.SetAutoSize(false);

    // The edit starts at the same text its OnChange handler treats as resting. main hands this
    // edit to the peers as the receiver.
    putOn(Pocasi, *this, 8, 220, 213, 21);
    Pocasi.SetText("Pocasi");

    putOn(Edit3, *this, 8, 250, 356, 21);
    Edit3.SetText("http://127.0.0.1/");
    putOn(Button1, *this, 372, 249, 80, 23);
    Button1.SetCaption("Navigovat");
    putOn(Label6, *this, 8, 278, 444, 17);
    Label6.SetCaption("Navigace: nic");
    Label6.SetAutoSize(false);

    StatusBar.SetParent(this);
    StatusBar.SetHeight(19);
    StatusBar.SetAlign(ui::TAlign::Bottom);
    StatusBar.AddPanel({"Stavový řádek", 110, ui::TBevelCut::Lowered});
    StatusBar.AddPanel({"Čas", 110, ui::TBevelCut::Lowered});
    StatusBar.AddPanel({"Připraveno", 50, ui::TBevelCut::None});
    // Above the status bar, as wide as the form, so that it follows the form's width.
    CppWebBrowser1.SetParent(this);
    CppWebBrowser1.SetHeight(100);
    CppWebBrowser1.SetAlign(ui::TAlign::Bottom);

    TrayIcon1.SetIcons(&ImageList1);
    TrayIcon1.SetIconIndex(21);
    TrayIcon1.SetHint("Zorbit2 ui demo\nVítr 270° (5m/s)");
    TrayIcon1.SetPopupMenu(&PopupMenu1);
    TrayIcon1.SetVisible(true);
}

void TDemo::wireEvents() {
    // The label names whatever State() reports when the click fires. Because AllowGrayed was set,
    // this can be Grayed as well as checked or unchecked.
    CheckBox1.OnClick = [this](ui::TObject*) {
        Label2.SetCaption(std::string("Kliknuto: ") + stateName(CheckBox1.State()));
    };
    // One handler serves two items. It casts sender to TMenuItem, so it may only be assigned to
    // menu items' OnClick.
    const auto showMenuItem = [this](ui::TObject* sender) {
        Label3.SetCaption("Menu: " + static_cast<ui::TMenuItem*>(sender)->Caption());
    };
    Aktualizovat1.OnClick = showMenuItem;
    Oprogramu1.OnClick = showMenuItem;
    Zprava1.OnClick = [this](ui::TObject*) { application().ShowMessage("Ahoj, světe – zpráva"); };
    Konec1.OnClick = [this](ui::TObject*) { Close(); };
    // Copies the handler, so the popup's Konec also closes the form.
    Konec2.OnClick = Konec1.OnClick;
    Obnovit1.OnClick = [this](ui::TObject*) { application().Restore(); };
    // A double click on the tray icon restores the application, as the popup's Obnovit does.
    TrayIcon1.OnDblClick = Obnovit1.OnClick;
    // Hides the taskbar button while minimised. TApplication::setMinimized shows it again on
    // restore.
    application().OnMinimize = [this](ui::TObject*) {
        application().SetTaskbarButtonVisible(false);
    };
    // The early return ignores the resting text. The reset at the end therefore cannot echo itself
    // into Label4, even if setting the text raises OnChange again.
    Pocasi.OnChange = [this](ui::TObject*) {
        if (Pocasi.Text() == "Pocasi") return;
        Label4.SetCaption("Přijato: " + Pocasi.Text());
        Pocasi.SetText("Pocasi");
    };
    Button1.OnClick = [this](ui::TObject*) { CppWebBrowser1.Navigate(Edit3.Text()); };
    // Every navigation is listed; one to an address marked "#znovu" goes on from inside the
    // event to the address without the mark, as the monitor's map links do.
    CppWebBrowser1.OnBeforeNavigate2 = [this](ui::TObject*, const std::string& url) {
        navigations_ += (navigations_.empty() ? "" : " | ") + url;
        Label6.SetCaption("Navigace: " + navigations_);
        if (url.ends_with(kAgainMark))
            CppWebBrowser1.Navigate(url.substr(0, url.size() - kAgainMark.size()));
    };
    Timer1.OnTimer = [this](ui::TObject*) {
        // The pre-increment makes the first tick show 1.
        Label1.SetCaption("Tiků: " + std::to_string(++ticks_));
    };
    // The timer is enabled only after its handler is in place.
    Timer1.SetInterval(1000);
    Timer1.SetEnabled(true);
}
