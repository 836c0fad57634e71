// A monitor set up for the readings cycle's tests: thermometer definitions in the current
// directory, a list of data servers, and the settings fields at known values, whatever the
// form starts with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/monitor_fixture.h"

namespace monitor {

inline constexpr char kGorlan[] = "C:\\Zorbit2\\gorlan.exe";
inline constexpr char kPrahaPath[] = "/online/praha.txt";

class ReadingsCycle : public testing::Test {
protected:
    ReadingsCycle() {
        monitor.files.writeFile("C:\\Zorbit2\\Data\\tpl.ini",
                                "[Main]\r\n1=Praha\r\n1C=/online/praha.txt\r\n2=Brno\r\n"
                                "2C=http://jinde.cz/brno.txt\r\n3=Bez zdroje\r\n");
        for (const char* name : {"Praha", "Brno", "Bez zdroje"}) main.ComboBox1.AddItem(name);
        main.ComboBox1.SetItemIndex(0);
        useServers({"http://a.cz/", "http://b.cz/", "http://c.cz/"});
        main.currentSourcePath = kPrahaPath;
        main.Gorlanpath.SetText(kGorlan);
        main.Edit1.SetText("30");
        main.Edit6.SetText("30");
        main.Edit7.SetText("5");
        main.Edit2.SetText("200");
        main.Label6.SetCaption("0");
        monitor.recordStatusTexts(messages);
    }

    void useServers(const std::vector<std::string>& servers) {
        main.server.ClearItems();
        for (const std::string& address : servers) main.server.AddItem(address);
        main.server.SetItemIndex(0);
    }
    void ticks(int count) { monitor.ticks(count); }
    // The downloader's parameter texts, one per readings request started.
    const std::vector<std::string>& requests() const { return monitor.shell.parameters; }
    std::vector<std::string> errorBoxes() const { return monitor.errorBoxes(); }

    // Before the monitor, whose status bar's peer writes to it.
    std::vector<std::string> messages;
    HeadlessMonitor monitor;
    TMain& main = monitor.main;
};

}  // namespace monitor
