// The menus' pages, the help and the About box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monitor/monitor_fixture.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/recording_peer.h"

namespace monitor {
namespace {

// The fixture gives each test a headless monitor, with a server text that ends in a slash and
// Timer2 switched on. `monitor` is declared before `main`, and members are built in declaration
// order, so the reference binds to a monitor that already exists. Swapping the two lines would
// bind it to an unbuilt object.
class MenuPages : public ::testing::Test {
protected:
    MenuPages() {
        // showServerPage appends each page path straight onto this text. For example,
        // "soft/zorbit/t_rekordy.php" is added right after the slash, so the slash must already be
        // here.
        main.server.SetText("http://s.cz/");
        // Starting with the refresh on lets each test observe whether a click switched it off.
        main.Timer2.SetEnabled(true);
    }
    HeadlessMonitor monitor;
    TMain& main = monitor.main;
};

TEST_F(MenuPages, ServerPagesOpenInThePaneAndStopTheRefresh) {
    const struct {
        ui::TMenuItem& item;
        const char* address;
    } cases[] = {
        {main.Pedpovpoas1, "http://s.cz/soft/zorbit/t_predpoved.php"},
        {main.Grafteplot1, "http://s.cz/soft/zorbit/grafteplot.html"},
        {main.Mapazorbit1, "http://s.cz/soft/zorbit/mapazorbitu.html"},
        {main.Teplotnrekordy1, "http://s.cz/soft/zorbit/t_rekordy.php"},
        {main.Internetovmanul1, "http://s.cz/soft/zorbit/t_manual.html"},
        {main.Licence1, "http://s.cz/soft/zorbit/licence.html"},
        {main.Podkovn1, "http://s.cz/soft/zorbit/podekovani.html"},
        {main.Onlinezorbity1, "http://s.cz/soft/zorbit/onlinetep.html"},
    };
    // Each item starts from the same state, so that one item's disabling of the timer or setting
    // of the map flag cannot make the next item's checks pass.
    for (const auto& test : cases) {
        main.Timer2.SetEnabled(true);
        main.mapPageShown = false;
        main.CheckBox2.SetChecked(true);  // offline is not consulted

        test.item.userClick();

        // Every item must navigate the pane to the server text joined with its own path.
        EXPECT_EQ(main.CppWebBrowser1.LastRequest(),
                  (ui::TBrowserRequest{ui::TBrowserRequest::Kind::Navigate, test.address, 0}));
        // showServerPage disables Timer2 before navigating, so that the next refresh does not
        // replace the chosen page.
        EXPECT_FALSE(main.Timer2.Enabled()) << test.address;
        // Only the map item sets the flag, and the items are told apart by object identity rather
        // than by name.
        EXPECT_EQ(main.mapPageShown, &test.item == &main.Mapazorbit1) << test.address;
    }
    // These items show their pages in the pane, so none of them may hand anything to the shell.
    EXPECT_TRUE(monitor.shell.opened.empty());
}

// The server text may come from the downloaded server list: the pane shows the server's pages
// only from a web server, or in local-data mode from the Data folder.
TEST_F(MenuPages, ServerPagesThePaneMayNotOpenAreNotShownAndTheStatusBarSaysSo) {
    const struct {
        const char* server;
        const char* shown;  // nullptr: refused
    } cases[] = {
        {"javascript:alert(1)//", nullptr},
        {"res://ieframe.dll/", nullptr},
        {"C:\\Windows\\", nullptr},
        {"file:///C:/Windows/", nullptr},
        {"file://C:/Zorbit2/", nullptr},
        {"file://server/Zorbit2/Data/", nullptr},
        {"file://C:/Zorbit2/Data/", "file://C:/Zorbit2/Data/soft/zorbit/mapazorbitu.html"},
        {"s.cz/", "http://s.cz/soft/zorbit/mapazorbitu.html"},
    };
    for (const auto& c : cases) {
        main.server.SetText(c.server);
        main.mapPageShown = false;
        main.Timer2.SetEnabled(true);
        // Clearing the panel first proves two things: an accepted page writes nothing there, and a
        // refused one writes its message fresh.
        main.StatusBar.SetPanelText(2, "");

        main.Mapazorbit1.userClick();

        const std::string address = std::string(c.server) + "soft/zorbit/mapazorbitu.html";
        if (c.shown) {
            EXPECT_EQ(main.CppWebBrowser1.LastRequest(),
                      (ui::TBrowserRequest{ui::TBrowserRequest::Kind::Navigate, c.shown, 0}));
            EXPECT_EQ(main.StatusBar.PanelText(2), "") << c.server;
        } else {
            // Nothing of the page shown before stays.
            EXPECT_EQ(main.CppWebBrowser1.LastRequest(),
                      (ui::TBrowserRequest{ui::TBrowserRequest::Kind::Navigate, "about:blank", 0}))
                << c.server;
            // On refusal the pane is sent to a blank page and the status bar names the rejected
            // address.
            EXPECT_EQ(main.StatusBar.PanelText(2),
                      "Adresa „" + address + "“ není platná adresa stránky, stránka se nezobrazí.");
        }
        // A map that is not shown has no links to follow.
        EXPECT_EQ(main.mapPageShown, c.shown != nullptr) << c.server;
        // The timer is disabled before the address is checked, so it is off even when the page is
        // refused.
        EXPECT_FALSE(main.Timer2.Enabled()) << c.server;
    }
}

// Help, portal, home page and the forecast double-click all go to the shell in click order. None
// of them touches the refresh timer or the pane.
TEST_F(MenuPages, HelpAndTheMakersPagesOpenInTheBrowserAndLeaveTheRefreshAlone) {
    for (ui::TMenuItem* item : {&main.Obsah1, &main.Rejstk1, &main.Portal1, &main.HomepageZorbitu1})
        item->userClick();
    main.Predpoved.userDblClick();
    // The help paths come from the monitor's Data folder, and the home page is the server text
    // followed by a query.
    EXPECT_EQ(monitor.shell.opened,
              (std::vector<std::string>{"C:\\Zorbit2\\Data\\index.html",
                                        "C:\\Zorbit2\\Data\\rejstrik.html",
                                        "http://127.0.0.1:8765/", "http://s.cz/?software;zorbit2",
                                        "http://127.0.0.1:8765/pocasi/"}));
    EXPECT_TRUE(main.Timer2.Enabled());
    // A Kind of None shows that the pane received no request at all.
    EXPECT_EQ(main.CppWebBrowser1.LastRequest().kind, ui::TBrowserRequest::Kind::None);
}

// The server text may come from the downloaded server list, and the local data directory is
// no web site: the program's pages on the server open in the browser only from a web address.
TEST_F(MenuPages, TheProgramsPagesOpenOnlyFromAWebServer) {
    // A web server text with a space gets "%20" in both pages it opens. A file or drive server
    // text opens nothing, and the status quotes the raw home-page address. A null status means the
    // panel must keep whatever it held before.
    const struct {
        const char* server;
        std::vector<std::string> opened;
        const char* status;  // nullptr: as before
    } cases[] = {
        {"https://s.cz/a b/",
         {"https://s.cz/a%20b/?software;zorbit2", "https://s.cz/a%20b/index.php?programy;zorbit2"},
         nullptr},
        {"file:///C:/Zorbit2/Data/",
         {},
         "Adresa „file:///C:/Zorbit2/Data/?software;zorbit2“ není platná internetová adresa, "
         "stránka se neotevře."},
        {"C:\\Windows\\",
         {},
         "Adresa „C:\\Windows\\?software;zorbit2“ není platná internetová adresa, stránka se "
         "neotevře."},
    };
    for (const auto& c : cases) {
        monitor.shell.opened.clear();
        main.server.SetText(c.server);
        // The panel is read before the clicks, so the null-status case can prove the clicks left
        // it untouched.
        const std::string status = main.StatusBar.PanelText(2);
        // This queued answer lets the About box's ShowModal return without a user.
        monitor.backend.dialogs.answer(ui::TModalResult::OK);

        // Order matters: the About click copies the server text into the box's serverAddress, and
        // only after that does the banner click have an address to open.
        main.HomepageZorbitu1.userClick();
        main.Oprogramu1.userClick();
        monitor.aboutBox.ProgramIcon.userClick();

        // In the web case the home page opens first and then the banner. Refused cases open
        // nothing.
        EXPECT_EQ(monitor.shell.opened, c.opened) << c.server;
        EXPECT_EQ(main.StatusBar.PanelText(2), c.status ? c.status : status) << c.server;
    }
}

TEST_F(MenuPages, TheAboutBoxShowsTheVersionAndOpensItsLinks) {
    // One answer is queued for each of the two ShowModal calls below.
    monitor.backend.dialogs.answer(ui::TModalResult::OK);
    monitor.backend.dialogs.answer(ui::TModalResult::OK);
    main.monitorVersion = "1.0.2.0";
    main.Oprogramu1.userClick();
    main.Oprogramu1.userClick();

    // The size is asserted first so that indexing the second dialog is valid.
    ASSERT_EQ(monitor.backend.dialogs.shown().size(), 2u);
    EXPECT_EQ(monitor.backend.dialogs.shown()[1].text, "O programu...");
    TAboutBox& box = monitor.aboutBox;
    EXPECT_EQ(box.Label1.Caption(), "Verze: 1.0.2.0");
    EXPECT_EQ(box.Label11.Caption(), "neznámo");

    // Each link must show a hand cursor, and the clicks open their targets in this order. The
    // banner uses the serverAddress that Oprogramu1Click copied from the server text.
    for (ui::TControl* link : std::initializer_list<ui::TControl*>{
             &box.ProgramIcon, &box.Image1, &box.Label3, &box.Label4, &box.Label5, &box.Label10}) {
        EXPECT_EQ(link->Cursor(), ui::TCursor::HandPoint);
        link->userClick();
    }
    EXPECT_EQ(monitor.shell.opened,
              (std::vector<std::string>{
                  "http://s.cz/index.php?programy;zorbit2", "http://127.0.0.1:8765/",
                  "http://127.0.0.1:8765/", "mailto:zorbit2@example.org?subject=Zorbit2",
                  "http://127.0.0.1:8765/autor.html", "http://127.0.0.1:8765/pocasi/"}));
    EXPECT_EQ(box.Label4.Hint(), "Poslat autorovi E-mail");
}

// Whatever the shell shows on the way (a choice of program, an error) belongs to the window
// the user opened the target from, so that it comes up over that window and not behind it.
TEST_F(MenuPages, WhatTheShellOpensBelongsToTheWindowItWasOpenedFrom) {
    // These handles are only compared and never used as real windows.
    const auto mainWindow = static_cast<common::WindowHandle>(0x1010);
    const auto aboutWindow = static_cast<common::WindowHandle>(0x2020);
    // A recording peer carrying each handle is what makes that form's Handle() return it.
    for (const auto& [form, window] :
         {std::pair<ui::TForm*, common::WindowHandle>{&main, mainWindow},
          {&monitor.aboutBox, aboutWindow}}) {
        auto peer = std::make_unique<ui::headless::RecordingPeer>();
        peer->handle = window;
        form->setPeer(std::move(peer));
    }
    main.Gorlanpath.SetText("C:\\Zorbit2\\gorlan.exe");
    TAboutBox& box = monitor.aboutBox;
    // The box is never opened through the menu here, so its server address is set directly for the
    // banner to use.
    box.serverAddress = "http://s.cz/";
    const struct {
        const char* what;
        std::function<void()> open;
        common::WindowHandle owner;
    } cases[] = {
        {"help", [&] { main.Obsah1.userClick(); }, mainWindow},
        {"home page", [&] { main.HomepageZorbitu1.userClick(); }, mainWindow},
        {"forecast provider", [&] { main.Predpoved.userDblClick(); }, mainWindow},
        {"proxy from the system", [&] { main.Button1.userClick(); }, mainWindow},
        {"banner", [&] { box.ProgramIcon.userClick(); }, aboutWindow},
        {"mail to the author", [&] { box.Label4.userClick(); }, aboutWindow},
        {"forecast provider from the box", [&] { box.Label10.userClick(); }, aboutWindow},
    };
    // Clearing the owners each time lets a case expect exactly one shell call, owned by the window
    // it came from.
    for (const auto& c : cases) {
        monitor.shell.owners.clear();
        c.open();
        EXPECT_EQ(monitor.shell.owners, std::vector<common::WindowHandle>{c.owner}) << c.what;
    }
}

}  // namespace
}  // namespace monitor
