#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/monitor_fixture.h"

namespace monitor {
namespace {

using Items = std::vector<std::string>;

TEST(MonitorDefinitionLists, ListsEndAtTheFirstMissingNameAndDatesDefaultToUnknown) {
    const struct {
        const char* tpl;  // nullptr: no file
        const char* pwc;
        Items thermometers, pages, servers;
        const char* dates[3];
    } cases[] = {
        {nullptr, nullptr, {}, {}, {}, {"neznámo", "neznámo", "neznámo"}},
        {"[Main]\r\n1N=Praha-Ruzyně\r\n2N=Brno\r\n4N=Ostrava\r\nD=1.1.2026\r\n",
         "[Main]\r\n1N=Čechy\r\nD=2.1.2026\r\n",
         {"Praha-Ruzyně", "Brno"},
         {"Čechy"},
         {},
         {"1.1.2026", "2.1.2026", "neznámo"}},
        {"[main]\r\n1n=Praha\r\n[SERVERY]\r\nS1=http://a/\r\nS2=http://b/\r\nS4=http://d/\r\n"
         "1S=http://x/\r\nd=3.1.2026\r\n",
         "[Main]\r\n1N=\r\n2N=Morava\r\n",
         {"Praha"},
         {},
         {"http://a/", "http://b/"},
         {"neznámo", "neznámo", "3.1.2026"}},
    };
    for (const auto& c : cases) {
        HeadlessMonitor monitor;
        if (c.tpl) writeCp1250(monitor.files, kTplPath, c.tpl);
        if (c.pwc) writeCp1250(monitor.files, kPwcPath, c.pwc);
        // The lists are filled before the stored choice runs, whatever that choice then does.
        monitor.main.Show();

        EXPECT_EQ(monitor.main.ComboBox1.Items(), c.thermometers) << c.tpl;
        EXPECT_EQ(monitor.main.ComboBox2.Items(), c.pages) << c.pwc;
        EXPECT_EQ(monitor.main.server.Items(), c.servers) << c.tpl;
        EXPECT_EQ(monitor.aboutBox.Label11.Caption(), c.dates[0]);
        EXPECT_EQ(monitor.aboutBox.Label12.Caption(), c.dates[1]);
        EXPECT_EQ(monitor.aboutBox.Label15.Caption(), c.dates[2]);
    }
}

TEST(MonitorDefinitionLists, TheFilesLieUnderTheCurrentDirectory) {
    HeadlessMonitor monitor;
    monitor.files.executable = "D:\\Programy\\zorbit2.exe";
    monitor.files.workingDirectory = "E:\\Meteo";
    monitor.files.writeFile("D:\\Programy\\Data\\tpl.ini", "[Main]\r\n1N=Vedle programu\r\n");
    monitor.files.writeFile("E:\\Meteo\\Data\\tpl.ini", "[Main]\r\n1N=Pracovni\r\n");

    monitor.main.Show();

    EXPECT_EQ(monitor.main.ComboBox1.Items(), Items{"Pracovni"});
}

}  // namespace
}  // namespace monitor
