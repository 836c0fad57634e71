// The version check: its refusals, the request it hands to the downloader, and the check at
// start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/maintenance/maintenance_fixture.h"

namespace monitor {
namespace {

constexpr char kRequest[] = "http://127.0.0.1:8765/soft/newver.php?Zorbit2|1.0.1.0|";

TEST(VersionCheck, IsRefusedOfflineOrFromTheDisk) {
    const struct {
        bool offline;
        const char* server;
        const char* warning;
    } cases[] = {
        {true, kDataServer, "Nelze aktualizovat v Offline režimu."},
        {false, "file://C:\\Zorbit2\\Data\\",
         "Nelze aktualizovat z pevného disku, v Nastavení programu (klávesa F8) prosím vyberte "
         "nějaký internetový zdroj dat."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.warning);
        MaintainedMonitor m;
        TMain& main = m.main;
        main.CheckBox2.SetChecked(test.offline);
        main.server.SetText(test.server);
        m.answer({ui::TModalResult::OK});
        main.Existujenovjveze1.userClick();
        EXPECT_EQ(m.dialogTexts(), Texts{test.warning});
        EXPECT_EQ(m.monitor.backend.dialogs.shown().back().type, ui::TMsgDlgType::Warning);
        EXPECT_TRUE(m.downloaderStarts().empty());
    }
}

TEST(VersionCheck, TheRequestCarriesTheVersionsAndDatesAsOneArgument) {
    MaintainedMonitor m;
    const struct {
        const char* downloaderSettings;  // nullptr: none beside the downloader
        const char* tplDate;
        const char* parameters;
    } cases[] = {
        {"[Main]\r\nVerze=1.1.5.0\r\n", "16.12.2026", "16.12.2026|14.12.2026|1.1.5.0"},
        {nullptr, "16.12.2026", "16.12.2026|14.12.2026|1.1.5.0"},  // the version read before
        {"[Main]\r\nJine=1\r\n", "1. 2. 2005", "1.%202.%202005|14.12.2026|1.1.5.0"},
        {"[Main]\r\nVerze=1.2.0.0\r\n", "50% hotovo", "50%25%20hotovo|14.12.2026|1.2.0.0"},
        {"[Main]\r\nVerze=1.2 W x\r\n", "1.\t2.\"2005", "1.%092.%222005|14.12.2026|1.2%20W%20x"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.parameters);
        m.monitor.files.remove("C:\\Zorbit2\\gorlan.ini");
        if (test.downloaderSettings)
            m.monitor.files.writeFile("C:\\Zorbit2\\gorlan.ini", test.downloaderSettings);
        m.main.AboutBox->Label11.SetCaption(test.tplDate);
        m.monitor.shell.parameters.clear();
        m.main.Existujenovjveze1.userClick();
        EXPECT_EQ(m.monitor.shell.opened.back(), kDownloaderPath);
        EXPECT_EQ(m.downloaderStarts(), Texts{kRequest + std::string(test.parameters)});
        EXPECT_FALSE(m.main.readingsCycle.updatePending);
    }
}

// The server text may come from the downloaded server list: one that is no web address is
// given no request, at start-up as from the menu, and the status bar says why.
TEST(VersionCheck, AServerThatIsNoWebAddressIsGivenNoRequest) {
    for (const bool atStartUp : {false, true}) {
        SCOPED_TRACE(atStartUp ? "at start-up" : "from the menu");
        MaintainedMonitor m;
        m.main.server.SetText("ftp://127.0.0.1/");
        if (atStartUp) {
            m.main.versionCheckAtStartUp();
        } else {
            m.main.Existujenovjveze1.userClick();
        }
        EXPECT_TRUE(m.downloaderStarts().empty());
        EXPECT_TRUE(m.dialogTexts().empty());
        EXPECT_EQ(m.main.StatusBar.PanelText(2),
                  "Adresa „ftp://127.0.0.1/soft/newver.php?Zorbit2|1.0.1.0|16.12.2026|14.12.2026|"
                  "1.1.1.0“ není platná adresa ke stažení, nic se nestahuje.");
    }
}

// Made once the readings that start-up asks for have arrived, at the next tick, so that the
// two answers do not meet in the receiving control; by the fifth tick in any case. Offline,
// it is refused without a box.
TEST(VersionCheck, TheCheckAtStartUpFollowsTheStartUpReadings) {
    const struct {
        const char* name;
        bool offline;
        int readingsBeforeTick;  // 0: none arrive
        int requestTick;         // 0: no request
    } cases[] = {
        {"readings in", false, 2, 2},
        {"readings late", false, 4, 4},
        {"no readings", false, 0, 5},
        {"offline", true, 0, 0},
    };
    const std::string request = kRequest + std::string("16.12.2026|14.12.2026|1.1.1.0");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        MaintainedMonitor m;
        writeSampleDefinitions(m.monitor.files);
        writeCp1250(m.monitor.files, kSettingsPath,
                    std::string("[ZiskDat]\r\nGorlan=") + kDownloaderPath +
                        "\r\n[Obecne]\r\nStartTep=1\r\nCheckVer=1\r\nOffline=" +
                        (test.offline ? "1" : "0") + "\r\n");
        m.main.Show();
        int requestTick = 0;
        for (int tick = 1; tick <= 6 && requestTick == 0; ++tick) {
            if (tick == test.readingsBeforeTick) m.deliver("Praha|||||3||Zpráva|Zítra|x");
            m.ticks(1);
            if (std::ranges::count(m.downloaderStarts(), request) > 0) requestTick = tick;
        }
        EXPECT_EQ(requestTick, test.requestTick);
        m.ticks(5);
        EXPECT_LE(std::ranges::count(m.downloaderStarts(), request), 1);  // asked once
        EXPECT_TRUE(m.dialogTexts().empty());
    }
}

}  // namespace
}  // namespace monitor
