/*
 * Drives TMain's request start, thermometer choice and offline switch on the ReadingsCycle
 * fixture, which has servers a, b and c and Praha chosen with a server-relative path. It checks
 * the outcome through the programs and parameters recorded by monitor.shell, the tray hint, the
 * status bar's third panel, the button and the cycle's fields. Some cases go on to run ticks to
 * reach the time-out's move to the next server.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/command_line.h"
#include "monitor/readings/readings_fixture.h"

namespace monitor {
namespace {

// This must match the text requestAddress throws for an empty source path.
constexpr char kNoSource[] =
    "Vybraný online teploměr nemá v definicích zdroj dat, data nelze stáhnout.";

class MonitorScheduler : public ReadingsCycle {};

TEST_F(MonitorScheduler, ARequestStartsTheDownloaderWithTheAddress) {
    // Preset to show that starting a request leaves the wait counter alone.
    main.readingsCycle.waitSeconds = 7;
    main.SpeedButton1Click(nullptr);

    EXPECT_EQ(main.TrayIcon1.Hint(), "Aktualizuji...");
    EXPECT_EQ(main.StatusBar.PanelText(2), "Stahuji data z http://a.cz/...");
    EXPECT_FALSE(main.SpeedButton1.Enabled());
    EXPECT_TRUE(main.readingsCycle.updatePending);
    EXPECT_EQ(main.readingsCycle.waitSeconds, 7);
    EXPECT_EQ(monitor.shell.opened, std::vector<std::string>{kGorlan});
    EXPECT_EQ(requests(), std::vector<std::string>{"http://a.cz//online/praha.txt"});
}

TEST_F(MonitorScheduler, OfflineNothingStarts) {
    main.CheckBox2.SetChecked(true);
    const std::string hint = main.TrayIcon1.Hint();
    // The offline check returns before anything else, so the hint stays, no status text is
    // recorded in messages and the button stays enabled.
    main.SpeedButton1Click(nullptr);

    EXPECT_TRUE(monitor.shell.opened.empty());
    EXPECT_EQ(main.TrayIcon1.Hint(), hint);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(main.SpeedButton1.Enabled());
}

TEST_F(MonitorScheduler, ChoosingAThermometerTakesItsSourceFromTheCurrentDirectory) {
    // The executable lies elsewhere: only the current directory counts.
    monitor.files.workingDirectory = "D:\\Pocasi";
    monitor.files.writeFile("D:\\Pocasi\\Data\\tpl.ini",
                            "[Main]\r\n1C=/d/praha.txt\r\n2C=http://jinde.cz/brno.txt\r\n");
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "/d/praha.txt", "http://a.cz//d/praha.txt"},
        {1, "http://jinde.cz/brno.txt", "http://jinde.cz/brno.txt"},
    };
    for (const auto& [position, path, address] : cases) {
        // Position 0 reads key "1C" and position 1 reads "2C", since the key is the item index +
        // 1.
        main.ComboBox1.SetItemIndex(position);
        main.ComboBox1Change(nullptr);
        EXPECT_EQ(main.currentSourcePath, path);
        EXPECT_EQ(requests().back(), address);
    }
}

TEST_F(MonitorScheduler, AThermometerWithoutSourceShowsAnErrorAndLeavesTheRequestPending) {
    // "Bez zdroje" is item 3 with no "3C" key, so readString's default "" becomes the source path.
    main.ComboBox1.SetItemIndex(2);
    try {
        // The exception leaves ComboBox1Change directly. By then the status text, the disabled
        // button and the pending flag were already set, as the checks below show.
        main.ComboBox1Change(nullptr);
        ADD_FAILURE() << "a request without an address went through";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), kNoSource);
    }
    EXPECT_EQ(main.currentSourcePath, "");
    EXPECT_TRUE(monitor.shell.opened.empty());
    EXPECT_EQ(main.StatusBar.PanelText(2), "Stahuji data z http://a.cz/...");
    EXPECT_FALSE(main.SpeedButton1.Enabled());
    EXPECT_TRUE(main.readingsCycle.updatePending);

    // From the button, the error reaches the standard error box.
    main.SpeedButton1.SetEnabled(true);
    // Unlike the direct call above, userClick ends with the message in an error box instead of an
    // exception reaching the test.
    main.SpeedButton1.userClick();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{kNoSource});
}

// A definition file served by anyone who can answer for the data server: its source path
// must not add words to the downloader's job, such as a file to write the document to.
TEST_F(MonitorScheduler, ASourcePathReachesTheDownloaderAsOneEncodedAddress) {
    // Each path carries spaces, tabs or quotes. The address must come out with them as %20, %09
    // and %22 while backslashes pass unchanged, so the command line splits into exactly the
    // executable and one argument.
    const std::pair<const char*, const char*> cases[] = {
        {"/st1.txt W Startup\\owned.bat", "http://a.cz//st1.txt%20W%20Startup\\owned.bat"},
        {"/st1.txt\tW\tStartup\\owned.bat", "http://a.cz//st1.txt%09W%09Startup\\owned.bat"},
        {"/st1.txt\" W \"Startup\\owned.bat",
         "http://a.cz//st1.txt%22%20W%20%22Startup\\owned.bat"},
        {"http://jinde.cz/x W \"C:\\a b\\owned.bat\" runme",
         "http://jinde.cz/x%20W%20%22C:\\a%20b\\owned.bat%22%20runme"},
    };
    for (const auto& [path, address] : cases) {
        // The definitions are rewritten for each case, so ComboBox1Change reads that case's path.
        monitor.files.writeFile("C:\\Zorbit2\\Data\\tpl.ini",
                                std::string("[Main]\r\n1C=") + path + "\r\n");
        main.ComboBox1.SetItemIndex(0);
        main.ComboBox1Change(nullptr);
        EXPECT_EQ(main.currentSourcePath, path);
        // Joins the executable and the recorded parameter as a command line, then splits it again.
        EXPECT_EQ(common::splitCommandLine(std::string(kGorlan) + " " + requests().back()),
                  (std::vector<std::string>{kGorlan, address}))
            << path;
    }
}

// The server list comes from a definition file too. A request on a server that is no web
// address starts nothing and says why; the time-out then goes on to the next server.
TEST_F(MonitorScheduler, ARequestOnAServerThatIsNoWebAddressIsRefusedAndTheNextServerTried) {
    // Each server is no http address. The address is still joined as requestAddress does, but the
    // request is refused before the downloader starts.
    const std::pair<const char*, const char*> cases[] = {
        {"ftp://a.cz/", "ftp://a.cz//online/praha.txt"},
        {"C:\\Zorbit2\\", "C:\\Zorbit2\\/online/praha.txt"},
        {"javascript:alert(1)//", "javascript:alert(1)///online/praha.txt"},
    };
    for (const auto& [refusedServer, refusedAddress] : cases) {
        // The refused server comes first and b.cz second, so the time-out's move lands on b.cz.
        useServers({refusedServer, "http://b.cz/"});
        monitor.shell.opened.clear();
        monitor.shell.parameters.clear();
        // Reset so that the 31 ticks below pass the 30-second time-out exactly once from zero.
        main.readingsCycle.waitSeconds = 0;
        main.SpeedButton1Click(nullptr);

        EXPECT_TRUE(monitor.shell.opened.empty()) << refusedServer;
        EXPECT_EQ(main.StatusBar.PanelText(2), std::string("Adresa „") + refusedAddress +
                                                   "“ není platná adresa ke stažení, nic se "
                                                   "nestahuje.");
        EXPECT_TRUE(main.readingsCycle.updatePending);

        // Enabled only for these ticks and disabled after, so the next case starts with the timer
        // stopped.
        main.Timer1.SetEnabled(true);
        ticks(31);
        main.Timer1.SetEnabled(false);
        EXPECT_EQ(requests(), std::vector<std::string>{"http://b.cz//online/praha.txt"})
            << refusedServer;
        EXPECT_EQ(main.StatusBar.PanelText(2), "Stahuji data z http://b.cz/...");
    }
}

TEST_F(MonitorScheduler, TheOfflineSwitch) {
    // Started first so the first click can be seen stopping it.
    main.Timer2.SetEnabled(true);
    const std::tuple<bool, bool, const char*> cases[] = {
        {true, true, "Zorbit2 [Offline]"},
        {false, false, "Zorbit2"},
        {true, true, "Zorbit2 [Offline]"},
    };
    // Each userClick toggles the box: on, off, then on again. The pending flag follows the offline
    // state, and the caption switches to the offline one.
    for (const auto& [offline, pending, caption] : cases) {
        main.CheckBox2.userClick();
        EXPECT_EQ(main.offline(), offline);
        EXPECT_EQ(main.Timer2.Enabled(), !offline);
        EXPECT_EQ(main.readingsCycle.updatePending, pending);
        EXPECT_EQ(main.Caption(), caption);
    }
}

}  // namespace
}  // namespace monitor
