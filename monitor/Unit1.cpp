/*
 * Builds the monitor's main window, which first asks for the newest browser engine, then makes the
 * controls and menus, and finally connects each control, menu item, timer and application event to
 * its member handler. Many sources share one handler, so one action behaves the same from every
 * button, menu item or tray click that starts it.
 */
#include "monitor/Unit1.h"

#include "monitor/shell/browser_engine.h"

namespace monitor {
namespace {

// An event handler that runs a member function of the form.
template <typename... Args>
auto handler(TMain* form, void (TMain::*method)(Args...)) {
    // The closure holds the form pointer, so it may run only while the form lives. Args is deduced
    // from the method, so a reference parameter such as FormCloseQuery's bool& CanClose reaches
    // the handler as a reference.
    return [form, method](Args... args) { (form->*method)(args...); };
}

}  // namespace

TMain::TMain(ui::TApplication& application, Services services)
    : TForm(application), services_(services) {
    application.SetTitle("Zorbit2");
    // The browser control reads the engine when it starts, so the value must be there before
    // the pane's window is made.
    requestNewestBrowserEngine(services_.registry, services_.files.executablePath());
    // Wiring comes last: its loop over Panel2's children sees only the controls that
    // createControls has already placed.
    createControls();
    createMenus();
    wireEvents();
}

void TMain::wireEvents() {
    OnShow = handler(this, &TMain::FormShow);
    OnPaint = handler(this, &TMain::FormPaint);
    OnCloseQuery = handler(this, &TMain::FormCloseQuery);
    // These events belong to the application rather than the form, so minimise, restore, end of
    // session and resume reach the form through them.
    application().OnMinimize = handler(this, &TMain::ApplicationEvents1Minimize);
    application().OnRestore = handler(this, &TMain::ApplicationEvents1Restore);
    application().OnEndSession = handler(this, &TMain::ApplicationEvents1EndSession);
    application().OnResume = handler(this, &TMain::ApplicationEvents1Resume);

    // The station button, the main menu's item and the tray menu's item all ask for readings
    // through one handler.
    SpeedButton1.OnClick = handler(this, &TMain::SpeedButton1Click);
    Aktualizovatzorbit1.OnClick = handler(this, &TMain::SpeedButton1Click);
    Aktualizovat1.OnClick = handler(this, &TMain::SpeedButton1Click);
    Uloitnastaven1.OnClick = handler(this, &TMain::Uloitnastaven1Click);
    Aktualizovatdata1.OnClick = handler(this, &TMain::Aktualizovatdata1Click);
    Konec1.OnClick = handler(this, &TMain::Konec1Click);
    // Both "Konec" items, in the menu bar and in the tray menu, quit through the same handler.
    Konec2.OnClick = handler(this, &TMain::Konec1Click);
    Existujenovjveze1.OnClick = handler(this, &TMain::Existujenovjveze1Click);
    Obnovit1.OnClick = handler(this, &TMain::Obnovit1Click);

    Pedpovpoas1.OnClick = handler(this, &TMain::Pedpovpoas1Click);
    Grafteplot1.OnClick = handler(this, &TMain::Grafteplot1Click);
    Mapazorbit1.OnClick = handler(this, &TMain::Mapazorbit1Click);
    Teplotnrekordy1.OnClick = handler(this, &TMain::Teplotnrekordy1Click);
    Obsah1.OnClick = handler(this, &TMain::Obsah1Click);
    Rejstk1.OnClick = handler(this, &TMain::Rejstk1Click);
    Internetovmanul1.OnClick = handler(this, &TMain::Internetovmanul1Click);
    Licence1.OnClick = handler(this, &TMain::Licence1Click);
    Portal1.OnClick = handler(this, &TMain::Portal1Click);
    HomepageZorbitu1.OnClick = handler(this, &TMain::HomepageZorbitu1Click);
    Podkovn1.OnClick = handler(this, &TMain::Podkovn1Click);
    Onlinezorbity1.OnClick = handler(this, &TMain::Onlinezorbity1Click);
    Oprogramu1.OnClick = handler(this, &TMain::Oprogramu1Click);
    Nastaven1.OnClick = handler(this, &TMain::Nastaven1Click);

    // A double click on the tray icon does what the tray menu's "Obnovit" does.
    TrayIcon1.OnDblClick = handler(this, &TMain::Obnovit1Click);
    TinyZorbit1.OnClick = handler(this, &TMain::TinyZorbit1Click);
    Minimlnvelikost1.OnClick = handler(this, &TMain::Minimlnvelikost1Click);
    // The paint box covers the readings panel, but the texts and the pie on it are windows
    // that take the pointer first.
    for (ui::TControl* covered : Panel2.Controls())
        covered->OnMouseMove = handler(this, &TMain::PaintBox1MouseMove);

    StatusBar.OnMouseMove = handler(this, &TMain::StatusBarMouseMove);
    StatusBar.OnMouseDown = handler(this, &TMain::StatusBarMouseDown);
    Pocasi.OnChange = handler(this, &TMain::PocasiChange);
    ComboBox1.OnChange = handler(this, &TMain::ComboBox1Change);
    ComboBox2.OnChange = handler(this, &TMain::ComboBox2Change);
    CheckBox2.OnClick = handler(this, &TMain::CheckBox2Click);
    CheckBox6.OnClick = handler(this, &TMain::CheckBox6Click);
    Edit4.OnChange = handler(this, &TMain::Edit4Change);
    // Both interval fields share one handler; pageRefreshInterval then reads Edit5 for a webcam
    // and Edit4 otherwise.
    Edit5.OnChange = handler(this, &TMain::Edit4Change);
    SpeedButton3.OnClick = handler(this, &TMain::SpeedButton3Click);
    Gorlanpath.OnDblClick = handler(this, &TMain::GorlanpathDblClick);
    Button1.OnClick = handler(this, &TMain::Button1Click);
    // The panel's "Zavřít" button runs the same handler as the "Nastavení" menu item that opens
    // the panel.
    Button3.OnClick = handler(this, &TMain::Nastaven1Click);
    server.OnChange = handler(this, &TMain::serverChange);
    Button4.OnClick = handler(this, &TMain::Button4Click);
    Button2.OnClick = handler(this, &TMain::Button2Click);
    CmdL.OnKeyUp = handler(this, &TMain::CmdLKeyUp);
    // Timer1 drives the readings cycle each second, Timer2 refreshes the page, and
    // DefinitionsTimer runs the passes of a definitions update.
    Timer1.OnTimer = handler(this, &TMain::Timer1Timer);
    Timer2.OnTimer = handler(this, &TMain::Timer2Timer);
    DefinitionsTimer.OnTimer = handler(this, &TMain::DefinitionsTimerTimer);
    SpeedButton2.OnClick = handler(this, &TMain::SpeedButton2Click);
    // Every navigation of the browser pane reports here before it happens.
    CppWebBrowser1.OnBeforeNavigate2 = handler(this, &TMain::CppWebBrowser1BeforeNavigate2);
    Predpoved.OnDblClick = handler(this, &TMain::PredpovedDblClick);
}

}  // namespace monitor
