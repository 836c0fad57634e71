// The monitor's main window: every control, menu item and timer under the name the window's
// design gave it, the state its handlers share, and the handlers themselves, defined by
// subsystem in the folders beside this file: shell/ (start-up, window, settings), readings/,
// pages/, definitions/, compact/, commands/ and maintenance/ (version check, self-update).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "monitor/Unit2.h"
#include "monitor/definitions/definitions_wait.h"
#include "monitor/maintenance/self_update_watch.h"
#include "monitor/readings/readings_cycle.h"
#include "monitor/services.h"
#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/display.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/image_list.h"
#include "ui/menus.h"
#include "ui/open_dialog.h"
#include "ui/status_bar.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"
#include "ui/up_down.h"
#include "ui/web_browser.h"

namespace monitor {

// Defined by version.cpp, which each build of the program compiles with its own version and
// that of the downloader it ships with.
extern const char kMonitorVersion[];
extern const char kCertifiedDownloaderVersion[];

class TMain : public ui::TForm {
public:
    TMain(ui::TApplication& application, Services services);

    // Created after the main form, which must be the application's first; the entry point
    // hands it over before the form is shown.
    TAboutBox* AboutBox = nullptr;

    // Controls are declared in the order the Tab key visits them; of two that overlap, the
    // one declared first lies on top.

    // --- the top band -------------------------------------------------------------------
    ui::TPanel Panel1{this};  // holds the whole band, aligned to the top
    // The readings first: the compact window moves them over the rest of the band.
    ui::TPanel Panel2{this};   // the readings, right of the band
    ui::TPie Pie1{this};       // the wind's direction as a wedge, over the labels beside it
    ui::TLabel Label4{this};   // "Aktuální teplota"
    ui::TLabel Label9{this};   // the temperature, "21°C"; "-" when it is no number
    ui::TLabel Label5{this};   // "Vítr fouká v úhlu"
    ui::TLabel Label13{this};  // the wind, "270° (5m/s)"
    ui::TLabel Label16{this};  // "Oblačnost:"
    ui::TLabel Label18{this};  // the cloudiness
    ui::TLabel Label7{this};   // "Aktualizováno před"
    ui::TLabel Label6{this};   // seconds since the last readings
    ui::TLabel Label15{this};  // when the latest start-up ran; "neznámo kdy" before the first
    ui::TImage Image{this};    // the thermometer picture; its hint "Je -- °C"
    ui::TPaintBox PaintBox1{
        this};  // over the readings: hovering it makes the compact window opaque
    ui::TGroupBox GroupBox2{this};  // " Aktualizace ": the three refresh intervals
    ui::TLabel Label1{this};        // "Zorbit"
    ui::TLabel Label2{this};        // "Počasí"
    ui::TLabel Label3{this};        // "WebCam"
    ui::TEdit Edit1{this};          // minutes between readings requests; 0: none
    ui::TEdit Edit4{this};          // minutes between forecast page refreshes
    ui::TEdit Edit5{this};          // seconds between webcam page refreshes
    ui::TUpDown UpDown1{this}, UpDown3{this}, UpDown4{this};  // the arrows of the three
    ui::TLabel Label26{this};                                 // "min", the unit of Edit4
    ui::TLabel Label27{this};                                 // "sec", the unit of Edit5
    ui::TGroupBox GroupBox3{this};                            // " Zdrojová data "
    ui::TComboBox ComboBox1{this};                            // the thermometers of the definitions
    ui::TComboBox ComboBox2{this};        // the forecast and webcam pages of the definitions
    ui::TSpeedButton SpeedButton1{this};  // the station's name, bold; asks for readings
    ui::TSpeedButton SpeedButton2{this};  // "Aktualizovat": reloads the page shown

    // --- the settings panel -------------------------------------------------------------
    ui::TGroupBox GroupBox5{this};        // " Obecné "
    ui::TCheckBox CheckBox2{this};        // "Offline režim": read as offline()
    ui::TCheckBox CheckBox3{this};        // "Při ukončení uložit nastavení": saveOnExit()
    ui::TCheckBox CheckBox4{this};        // "Po spuštění stáhnout data": readingsAtStart()
    ui::TCheckBox CheckBox6{this};        // "Neaktualizovat PočWebCam": pagesNotRefreshed()
    ui::TCheckBox CheckBox7{this};        // "Spouštět minimalizovaně": startMinimised()
    ui::TGroupBox GroupBox4{this};        // " Získávání dat "
    ui::TLabel Label20{this};             // "Gorlan"
    ui::TLabel Label23{this};             // "Timeout po"
    ui::TLabel Label24{this};             // "sec, opakovat"
    ui::TLabel Label25{this};             // "krát"
    ui::TEdit Gorlanpath{this};           // the downloader's path; a double click gives the default
    ui::TSpeedButton SpeedButton3{this};  // the folder: chooses the downloader in a dialog
    ui::TEdit Edit6{this};                // seconds a request may wait before the next server
    ui::TEdit Edit7{this};                // server switches before the offline mode
    ui::TUpDown UpDown5{this}, UpDown6{this};  // the arrows of the two
    ui::TCheckBox CheckBox9{this};  // "Webkamery pouze obnovit, nenačítat znovu", three states
    ui::TGroupBox GroupBox1{this};  // " TinyZorbit ": the compact window
    ui::TLabel Label17{this};       // "Průhlednost"
    ui::TMaskEdit Edit2{this};      // the compact window's alpha, 0 to 255
    ui::TUpDown UpDown2{this};      // its arrows
    ui::TCheckBox CheckBox1{this};  // "Při přejezdu myši přes okno zviditelnit": opaqueOnHover()
    ui::TCheckBox CheckBox5{this};  // "Okno vždy navrchu": compactOnTop()
    ui::TGroupBox GroupBox6{this};  // " Ostatní "
    ui::TLabel Label11{this};       // "Server"
    ui::TComboBox server{this};     // the data server's address, with the definitions' list
    ui::TCheckBox CheckBox8{
        this};  // "Zjišťovat po spuštění přítomnost nové verze": versionCheckAtStart()
    ui::TGroupBox GroupBox7{this};  // " Příkazová řádka "
    ui::TComboBox CmdL{this};       // the command box: Enter runs the command typed
    ui::TGroupBox GroupBox8{this};  // the panel's buttons, without a caption
    ui::TButton Button4{this};      // "Obnovit předchozí zdrojová data"
    ui::TButton Button1{this};      // "Nastavení Proxy podle MSIE": the downloader's proxy job
    ui::TButton Button2{this};      // "Uložit": saves the settings
    ui::TButton Button3{this};      // "Zavřít": closes the settings panel
    ui::TLabel Label22{this};       // "Nastavení", the panel's heading in black...
    ui::TLabel Label21{this};       // ...over its white shadow

    // --- the rest of the window ---------------------------------------------------------
    // Declared after the top band, whose windows are then made first and lie over these
    // where the compact window leaves no room for both.
    ui::TCppWebBrowser CppWebBrowser1{this};  // the forecast and webcam pages
    ui::TLabel Predpoved{this};               // tomorrow's forecast; a double click opens its site
    ui::TProgressBar ProgressBar1{this};      // a new version's download, over the status bar
    ui::TStatusBar StatusBar{this};  // the clock, the latest readings' time, the station's status
    ui::TEdit Pocasi{this};  // the receiving control, outside the client area, resting at "Pocasi"

    // --- menus, tray, timers, dialogs, pictures -----------------------------------------
    // Tray icons for 0..41 degrees and for minus 1..31 degrees; the menu's pictures; the
    // thermometer pictures, coldest first.
    ui::TImageList ImageList1{this, 42, 16, 16}, ImageList2{this, 32, 16, 16},
        ImageList3{this, 0, 16, 16}, ImageList4{this, 9, 33, 81};
    ui::TImageList ImageList5{this, 1, 16, 16};  // the folder on SpeedButton3
    // The menu bar. The designer named each item after its caption with the letters beyond
    // ASCII dropped ("Nastaven1" is "Nastavení"), and the separators N1 to N8.
    ui::TMainMenu MainMenu1{this};
    ui::TMenuItem Program1{this};             // "Program"
    ui::TMenuItem Aktualizovatzorbit1{this};  // "Aktualizovat zorbit", F5: readings now
    ui::TMenuItem Aktualizovatdata1{this};    // "Aktualizovat zdrojová data": the definitions
    ui::TMenuItem N4{this};
    ui::TMenuItem Pedpovpoas1{this};      // "Předpověď počasí"
    ui::TMenuItem Grafteplot1{this};      // "Graf teplot"
    ui::TMenuItem Mapazorbit1{this};      // "Mapa zorbitů", Ctrl+M
    ui::TMenuItem Teplotnrekordy1{this};  // "Teplotní rekordy"
    ui::TMenuItem titeplotu1{this};       // "Číst teplotu", Ctrl+Alt+C; hidden, does nothing
    ui::TMenuItem N5{this};
    ui::TMenuItem TinyZorbit1{this};     // "TinyZorbit", F7; checked: compactMode()
    ui::TMenuItem Nastaven1{this};       // "Nastavení", F8; checked while the panel is open
    ui::TMenuItem Uloitnastaven1{this};  // "Uložit nastavení"
    ui::TMenuItem N1{this};
    ui::TMenuItem Konec1{this};            // "Konec", Ctrl+Q
    ui::TMenuItem Npovda1{this};           // "Nápověda"
    ui::TMenuItem Obsah1{this};            // "Obsah", F1: the local help
    ui::TMenuItem Rejstk1{this};           // "Rejstřík": the local index
    ui::TMenuItem Internetovmanul1{this};  // "Internetový manuál", Ctrl+F1
    ui::TMenuItem Licence1{this};          // "Licence"
    ui::TMenuItem N8{this};
    ui::TMenuItem Existujenovjveze1{this};  // "Je novější verze?": the version check
    ui::TMenuItem Portal1{this};            // the maker's portal
    ui::TMenuItem HomepageZorbitu1{this};   // "Homepage Zorbitu"
    ui::TMenuItem N3{this};
    ui::TMenuItem Podkovn1{this};        // "Poděkování"
    ui::TMenuItem Onlinezorbity1{this};  // "Online zorbity"
    ui::TMenuItem Oprogramu1{this};      // "O programu....", Ctrl+A: the About box
    // The tray icon's menu.
    ui::TPopupMenu PopupMenu1{this};
    ui::TMenuItem Aktualizovat1{this};     // "Aktualizovat", Ctrl+A: readings now
    ui::TMenuItem stteplotu1{this};        // "Číst teplotu", Ctrl+Alt+C; hidden, does nothing
    ui::TMenuItem Minimlnvelikost1{this};  // "Minimální velikost", Ctrl+Alt+M: minimalSize()
    ui::TMenuItem Obnovit1{this};          // "Obnovit": the window back from the tray
    ui::TMenuItem N2{this};
    ui::TMenuItem Konec2{this};         // "Konec", Ctrl+Q
    ui::TTrayIcon TrayIcon1{this};      // the temperature in digits; its hint the readings
    ui::TTimer Timer1{this};            // the one-second tick of the readings cycle
    ui::TTimer Timer2{this};            // the page refresh, at Edit4's or Edit5's interval
    ui::TTimer DefinitionsTimer{this};  // the passes of a definitions update
    ui::TOpenDialog OpenDialog1{this};  // chooses the downloader

    // What the check boxes and check marks above mean, for the logic to read by name.
    bool offline() const { return CheckBox2.Checked(); }
    bool saveOnExit() const { return CheckBox3.Checked(); }
    bool readingsAtStart() const { return CheckBox4.Checked(); }
    bool pagesNotRefreshed() const { return CheckBox6.Checked(); }
    bool startMinimised() const { return CheckBox7.Checked(); }
    bool versionCheckAtStart() const { return CheckBox8.Checked(); }
    bool opaqueOnHover() const { return CheckBox1.Checked(); }
    bool compactOnTop() const { return CheckBox5.Checked(); }
    bool compactMode() const { return TinyZorbit1.Checked(); }
    bool minimalSize() const { return Minimlnvelikost1.Checked(); }

    // What the settings fields above hold, for the logic to read by name; nothing where the
    // text is no whole number (shell/settings_fields.cpp).
    std::optional<int> readingsRefreshMinutes() const;  // Edit1; 0: no periodic readings
    std::optional<int> timeoutSetting() const;          // Edit6, seconds
    std::optional<int> switchLimitSetting() const;      // Edit7
    // Milliseconds between page refreshes, from Edit5 for a webcam, else Edit4; a text that is
    // no whole number is an error with the user's message.
    unsigned pageRefreshInterval(bool webcam) const;
    // How "Aktualizovat" refreshes the page shown, by CheckBox9's three states.
    enum class PageRefresh { LoadAnew, Complete, Normal };
    PageRefresh webcamRefresh() const;
    // Edit2; a text that is no whole number is an error with the user's message.
    unsigned char translucency() const;
    const std::string& downloaderPath() const { return Gorlanpath.Text(); }

    // --- shared state -------------------------------------------------------------------
    std::string monitorVersion = kMonitorVersion;
    std::string certifiedDownloaderVersion = kCertifiedDownloaderVersion;
    std::string currentSourcePath;
    std::string stationLink;
    std::string updateInfoLine;
    std::string lastNavigatedUrl;
    bool mapPageShown = false;
    bool fullEcho = false;
    bool webcamSelected = false;
    // The page chosen in the list is one the pane refused: the pane stays blank, nothing
    // refreshes it, and the refusal stays in the status bar until a page is chosen again.
    bool chosenPageRefused = false;
    // Whether the server text is the user's own (typed into the box, or kept in the settings
    // file) rather than an entry of the server list, which the data server writes: only the
    // user's own may name the local data directory.
    bool serverChosenByUser = true;
    bool firstPaint = true;
    int tickCount = 0;
    int mouseOverTick = 0;
    readings::ReadingsCycle readingsCycle;
    // When the last readings record came, in the clock's seconds; nothing before the first.
    std::optional<std::int64_t> lastReadingsAt;
    // Seconds waited for the network since the computer woke; nothing when not waiting.
    std::optional<int> networkWaitSeconds;
    std::optional<maintenance::SelfUpdateWatch> selfUpdate;
    // The version check that start-up asks for, not yet made.
    bool startUpVersionCheckDue = false;
    // The definitions update under way while DefinitionsTimer runs, and the sender its reload
    // passes on; each definition file's last write before its download was started.
    definitions::DefinitionsWait definitionsWait;
    ui::TObject* definitionsWaitSender = nullptr;
    std::map<std::string, definitions::WriteTime> definitionWritesBeforeDownload;

    // --- start-up, window, settings (shell/) --------------------------------------------
    void FormShow(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void FormCloseQuery(ui::TObject* Sender, bool& CanClose);
    void Konec1Click(ui::TObject* Sender);
    void Obnovit1Click(ui::TObject* Sender);
    void ApplicationEvents1Minimize(ui::TObject* Sender);
    void ApplicationEvents1Restore(ui::TObject* Sender);
    void ApplicationEvents1EndSession(ui::TObject* Sender);
    void StatusBarMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void StatusBarMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift,
                            int X, int Y);
    void Button2Click(ui::TObject* Sender);
    void Uloitnastaven1Click(ui::TObject* Sender);

    // --- the readings cycle (readings/) -------------------------------------------------
    void SpeedButton1Click(ui::TObject* Sender);
    void ComboBox1Change(ui::TObject* Sender);
    void CheckBox2Click(ui::TObject* Sender);
    void Timer1Timer(ui::TObject* Sender);
    void PocasiChange(ui::TObject* Sender);
    void ApplicationEvents1Resume(ui::TObject* Sender);

    // --- the forecast and webcam pane, the menus' pages, the About box (pages/) ---------
    void ComboBox2Change(ui::TObject* Sender);
    void SpeedButton2Click(ui::TObject* Sender);
    void Timer2Timer(ui::TObject* Sender);
    void CppWebBrowser1BeforeNavigate2(ui::TObject* Sender, const std::string& URL);
    void PredpovedDblClick(ui::TObject* Sender);
    void Pedpovpoas1Click(ui::TObject* Sender);
    void Grafteplot1Click(ui::TObject* Sender);
    void Mapazorbit1Click(ui::TObject* Sender);
    void Teplotnrekordy1Click(ui::TObject* Sender);
    void Internetovmanul1Click(ui::TObject* Sender);
    void Licence1Click(ui::TObject* Sender);
    void Podkovn1Click(ui::TObject* Sender);
    void Onlinezorbity1Click(ui::TObject* Sender);
    void Obsah1Click(ui::TObject* Sender);
    void Rejstk1Click(ui::TObject* Sender);
    void Portal1Click(ui::TObject* Sender);
    void HomepageZorbitu1Click(ui::TObject* Sender);
    void Oprogramu1Click(ui::TObject* Sender);

    // --- the settings panel (shell/) ----------------------------------------------------
    void Nastaven1Click(ui::TObject* Sender);
    void Edit4Change(ui::TObject* Sender);
    void CheckBox6Click(ui::TObject* Sender);
    void SpeedButton3Click(ui::TObject* Sender);
    void GorlanpathDblClick(ui::TObject* Sender);
    void Button1Click(ui::TObject* Sender);
    void serverChange(ui::TObject* Sender);

    // --- the compact window (compact/) -------------------------------------------------
    void TinyZorbit1Click(ui::TObject* Sender);
    void Minimlnvelikost1Click(ui::TObject* Sender);
    void PaintBox1MouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);

    // --- the command box (commands/) ---------------------------------------------------
    void CmdLKeyUp(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);

    // --- the definitions update and restore (definitions/) ------------------------------
    void Aktualizovatdata1Click(ui::TObject* Sender);
    // Ask whether to fetch the file, the suffix closing the question, and start the
    // downloader on Yes; true when it was started.
    bool aktTpl(ui::TObject* Sender, const std::string& suffix);
    bool aktPwc(ui::TObject* Sender, const std::string& suffix);
    // Waits for the requested files to arrive, reloads everything from them and reports;
    // the wait runs on DefinitionsTimer, so the window stays alive meanwhile.
    void waitForDefinitions(bool tplRequested, bool pwcRequested, ui::TObject* Sender);
    void DefinitionsTimerTimer(ui::TObject* Sender);
    void Button4Click(ui::TObject* Sender);

    // --- the version check and self-update (maintenance/) -------------------------------
    void Existujenovjveze1Click(ui::TObject* Sender);
    void versionCheckAtStartUp();

private:
    void createControls();
    void createMenus();
    void wireEvents();

    // The settings file beside the executable, and the files under the current directory.
    std::string settingsPath() const;
    std::string dataPath(const char* relative) const;

    void loadSettings();
    void fillDefinitionLists();
    void showDownloaderLine();

    void showReadings(const std::string& text);
    // The readings cycle's news in the status bar, held back while the refusal of the chosen
    // page stands there.
    void showCycleStatus(std::string text);
    void switchServer();
    // The tray icon and the thermometer greyed while the readings are stale.
    void showReadingsFreshness();
    // After a wake, once the network answers or the wait is over: fresh readings and page.
    void refreshAfterWake();

    // A question with Yes and No; true on Yes.
    bool confirmed(const std::string& question) const;
    // Boxes with an OK button: news, and a warning.
    void inform(const std::string& text) const;
    void warn(const std::string& text) const;
    // The text that refuses an update offline or from the local data directory; nullptr
    // when the update may go on.
    const char* updateRefusal(const char* whenOffline, const char* fromDisk) const;
    bool offerDefinitionDownload(const std::string& question, const std::string& fileName);
    definitions::WriteTime definitionWriteTime(const std::string& fileName) const;

    // The downloader started on an address made from outside text, followed by the job's own
    // fixed words; false when the address was refused, which the status bar then says.
    bool startDownloader(const std::string& address, const std::string& jobWords = "");
    // The page in the user's browser, when its address is a web address; otherwise the status
    // bar says why nothing opens.
    void openWebPage(const std::string& address);
    // The page in the browser pane, when the pane may open its address (pages::paneAddress:
    // web pages, and files of the Data folder in local-data mode); otherwise the pane is left
    // blank and the status bar says why. Every navigation of the pane goes through here; true
    // when the page is shown.
    bool showInPane(const std::string& address);

    // The command box's list, and each command run from it: the reply to show, or nothing.
    void fillCommandBox();
    std::string runCommand(const std::string& text);
    void restartProgram();
    enum class DataMode { Online, Offline };
    void switchDataMode(DataMode mode);
    void startCompanionTool();

    // The compact window's layouts, and its translucency as set, shown again by the tick
    // some seconds after a hover made the window opaque.
    void enterCompactMode();
    void leaveCompactMode();
    void offerMinimalSize(bool offered);
    void applyTranslucency();
    void restoreTranslucency();

    // Hand-overs from the readings cycle to the self-update (maintenance/).
    void watchSelfUpdate();
    void handleVersionRecord();
    // A new program accepted by the user: the downloader fetches the server's document into
    // the target while the tick watches.
    void startProgramDownload(maintenance::UpdateDownloadKind kind, const std::string& document,
                              const std::string& target, const std::string& version,
                              const std::string& sizeField, long long defaultSize);
    std::string watchedDownloadPath() const;
    // The watched program once complete: true when its signed manifest vouches for it as the
    // announced, newer version; otherwise the download is discarded.
    bool verifiedProgramUpdate();
    void replaceDownloader();
    // Removes the watched file and its manifest, and ends the watch with the reason.
    void discardDownload(const std::string& reason);
    // Ends the watch; a message, when given, tells the user why it ended early.
    void endSelfUpdate(const std::string& message);
    // Forgets the watched download, leaving the window as it is.
    void stopWatchingUpdate();

    // The downloader beside the working directory, where an installation keeps it.
    std::string defaultDownloaderPath() const;
    void createSettingsPanel();

    bool settingsPanelOpen() const;
    bool startUpSequenceHasRun() const;
    // The dates of the definition files loaded, as their files give them.
    std::string installedThermometerDefinitionsDate() const;
    std::string installedPageDefinitionsDate() const;
    // The server text that names the data directory under the current directory.
    std::string localDataServer() const;
    // Whether the data comes from a local directory the user chose as the server: the
    // downloader may then be given local files, and the pane show files of the Data folder.
    bool localDataMode() const;

    // A page of the data server in the pane, with the page refresh stopped; true when shown.
    bool showServerPage(const char* path);
    bool isMapPage(const std::string& address) const;
    static constexpr char kMapPagePath[] = "soft/zorbit/mapazorbitu.html";
    // What the pane shows in place of a page it refused.
    static constexpr char kBlankPage[] = "about:blank";
    // The server text of the local data directory begins so.
    static constexpr char kLocalServerPrefix[] = "file://";
    // The browser's refresh levels: everything anew from the server, or as the cache allows.
    static constexpr int kCompleteRefresh = 3;
    static constexpr int kNormalRefresh = 0;

    // Label15 until the first start-up sequence of the process has run.
    static constexpr char kNeverStarted[] = "neznámo kdy";

    Services services_;
};

}  // namespace monitor
