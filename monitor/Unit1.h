// The monitor's main window: every control, menu item and timer under its own name, the
// state its handlers share, and the handlers themselves, defined by subsystem in shell/,
// definitions/, readings/ and maintenance/.
#pragma once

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
    ui::TPanel Panel1{this};
    // The readings first: the compact window moves them over the rest of the band.
    ui::TPanel Panel2{this};
    ui::TPie Pie1{this};                      // over the labels beside it
    ui::TLabel Label4{this}, Label9{this};    // "Aktuální teplota"
    ui::TLabel Label5{this}, Label13{this};   // "Vítr fouká v úhlu"
    ui::TLabel Label16{this}, Label18{this};  // "Oblačnost:"
    ui::TLabel Label7{this}, Label6{this};    // "Aktualizováno před"
    ui::TLabel Label15{this};                 // time of the latest start-up
    ui::TImage Image{this};
    ui::TPaintBox PaintBox1{this};
    ui::TGroupBox GroupBox2{this};  // " Aktualizace "
    ui::TLabel Label1{this}, Label2{this}, Label3{this};
    ui::TEdit Edit1{this}, Edit4{this}, Edit5{this};
    ui::TUpDown UpDown1{this}, UpDown3{this}, UpDown4{this};
    ui::TLabel Label26{this}, Label27{this};  // the units of Edit4 and Edit5: "min", "sec"
    ui::TGroupBox GroupBox3{this};            // " Zdrojová data "
    ui::TComboBox ComboBox1{this}, ComboBox2{this};
    ui::TSpeedButton SpeedButton1{this}, SpeedButton2{this};

    // --- the settings panel -------------------------------------------------------------
    ui::TGroupBox GroupBox5{this};  // " Obecné "
    ui::TCheckBox CheckBox2{this}, CheckBox3{this}, CheckBox4{this}, CheckBox6{this},
        CheckBox7{this};
    ui::TGroupBox GroupBox4{this};  // " Získávání dat "
    ui::TLabel Label20{this}, Label23{this}, Label24{this}, Label25{this};
    ui::TEdit Gorlanpath{this};
    ui::TSpeedButton SpeedButton3{this};
    ui::TEdit Edit6{this}, Edit7{this};
    ui::TUpDown UpDown5{this}, UpDown6{this};
    ui::TCheckBox CheckBox9{this};
    ui::TGroupBox GroupBox1{this};  // " TinyZorbit "
    ui::TLabel Label17{this};
    ui::TMaskEdit Edit2{this};
    ui::TUpDown UpDown2{this};
    ui::TCheckBox CheckBox1{this}, CheckBox5{this};
    ui::TGroupBox GroupBox6{this};  // " Ostatní "
    ui::TLabel Label11{this};
    ui::TComboBox server{this};
    ui::TCheckBox CheckBox8{this};
    ui::TGroupBox GroupBox7{this};  // " Příkazová řádka "
    ui::TComboBox CmdL{this};
    ui::TGroupBox GroupBox8{this};
    ui::TButton Button4{this}, Button1{this}, Button2{this};
    ui::TButton Button3{this};                // "Zavřít": closes the settings panel
    ui::TLabel Label22{this}, Label21{this};  // the panel's heading, black over white

    // --- the rest of the window ---------------------------------------------------------
    // Declared after the top band, whose windows are then made first and lie over these
    // where the compact window leaves no room for both.
    ui::TCppWebBrowser CppWebBrowser1{this};
    ui::TLabel Predpoved{this};
    ui::TProgressBar ProgressBar1{this};  // over the status bar
    ui::TStatusBar StatusBar{this};
    ui::TEdit Pocasi{this};  // the receiving control, outside the client area

    // --- menus, tray, timers, dialogs, pictures -----------------------------------------
    // Tray icons for 0..41 degrees and for minus 1..31 degrees; the menu's pictures; the
    // thermometer pictures, coldest first.
    ui::TImageList ImageList1{this, 42, 16, 16}, ImageList2{this, 32, 16, 16},
        ImageList3{this, 0, 16, 16}, ImageList4{this, 9, 33, 81};
    ui::TImageList ImageList5{this, 1, 16, 16};  // the folder on SpeedButton3
    ui::TMainMenu MainMenu1{this};
    ui::TMenuItem Program1{this}, Aktualizovatzorbit1{this}, Aktualizovatdata1{this}, N4{this},
        Pedpovpoas1{this}, Grafteplot1{this}, Mapazorbit1{this}, Teplotnrekordy1{this},
        titeplotu1{this}, N5{this}, TinyZorbit1{this}, Nastaven1{this}, Uloitnastaven1{this},
        N1{this}, Konec1{this};
    ui::TMenuItem Npovda1{this}, Obsah1{this}, Rejstk1{this}, Internetovmanul1{this},
        Licence1{this}, N8{this}, Existujenovjveze1{this}, Portal1{this}, HomepageZorbitu1{this},
        N3{this}, Podkovn1{this}, Onlinezorbity1{this}, Oprogramu1{this};
    ui::TPopupMenu PopupMenu1{this};
    ui::TMenuItem Aktualizovat1{this}, stteplotu1{this}, Minimlnvelikost1{this}, Obnovit1{this},
        N2{this}, Konec2{this};
    ui::TTrayIcon TrayIcon1{this};
    ui::TTimer Timer1{this}, Timer2{this};
    ui::TTimer DefinitionsTimer{this};  // the passes of a definitions update
    ui::TOpenDialog OpenDialog1{this};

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
    bool firstPaint = true;
    int tickCount = 0;
    int mouseOverTick = 0;
    readings::ReadingsCycle readingsCycle;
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
    void switchServer();

    // A question with Yes and No; true on Yes.
    bool confirmed(const std::string& question) const;
    // Boxes with an OK button: news, and a warning.
    void inform(const std::string& text) const;
    void warn(const std::string& text) const;
    // The text that refuses an update offline or from the local data directory; nullptr
    // when the update may go on.
    const char* updateRefusal(const char* offline, const char* fromDisk) const;
    bool offerDefinitionDownload(const std::string& question, const std::string& fileName);
    definitions::WriteTime definitionWriteTime(const std::string& fileName) const;

    // The downloader started on an address made from outside text, followed by the job's own
    // fixed words; false when the address was refused, which the status bar then says.
    bool startDownloader(const std::string& address, const std::string& jobWords = "");
    // The page in the user's browser, when its address is a web address; otherwise the status
    // bar says why nothing opens.
    void openWebPage(const std::string& address);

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

    // A page of the data server in the pane, with the page refresh stopped.
    void showServerPage(const char* path);
    bool isMapPage(const std::string& address) const;
    static constexpr char kMapPagePath[] = "soft/zorbit/mapazorbitu.html";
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
