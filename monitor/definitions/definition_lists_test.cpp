/*
 * Checks how Show() fills the thermometer, page and server lists and the three About box dates
 * from tpl.ini and pwc.ini. The files are written in their code page to an in-memory file system.
 * Further tests show that file size does not change how often the files are read, and that they
 * are looked up under the working directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/monitor_fixture.h"

namespace monitor {
namespace {

using Items = std::vector<std::string>;

// Without files, lists are empty and dates default. Numbering gaps end a list (4N after 2N is
// dropped), and so does an empty name (1N= hides 2N). Section and key names match in any letter
// case, while 1S is no server key.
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
        // A null entry writes no file, so the read fails and that file's lists stay empty.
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

// Definition files of `count` thermometers, servers and pages, with every key the readers
// know, as the data server may deliver them.
struct LargeDefinitions {
    // Every entry also carries C, F and T keys that the list readers must skip. The server section
    // follows a blank line in the same file as the thermometers.
    explicit LargeDefinitions(int count) {
        std::string tpl = "[Main]\r\n";
        std::string servers = "[Servery]\r\n";
        std::string pwc = "[Main]\r\n";
        for (int n = 1; n <= count; ++n) {
            const std::string number = std::to_string(n);
            names.push_back("Stanice č. " + number);
            addresses.push_back("http://127.0.0.1:" + number + "/");
            tpl += number + "N=" + names.back() + "\r\n" + number + "C=/online/praha.php\r\n";
            servers += "S" + number + "=" + addresses.back() + "\r\n";
            pwc += number + "N=" + names.back() + "\r\n" + number +
                   "C=http://127.0.0.1:8765/cechy.php\r\n" + number + "F=U\r\n" + number + "T=\r\n";
        }
        thermometers = tpl + "D=1.1.2027\r\n\r\n" + servers + "D=2.1.2027\r\n";
        pages = pwc + "D=3.1.2027\r\n";
    }

    std::string thermometers, pages;
    Items names, addresses;
};

// appendEntries reads each section once, so 3000 entries cost as many file reads as 3.
TEST(MonitorDefinitionLists, LargeFilesFillEveryEntryAndAreReadAsOftenAsSmallOnes) {
    int reads[2][2] = {};  // tpl.ini and pwc.ini, for each size
    const int counts[] = {3, 3000};
    for (int size = 0; size < 2; ++size) {
        const LargeDefinitions definitions(counts[size]);
        HeadlessMonitor monitor;
        writeCp1250(monitor.files, kTplPath, definitions.thermometers);
        writeCp1250(monitor.files, kPwcPath, definitions.pages);

        monitor.main.Show();

        EXPECT_EQ(monitor.main.ComboBox1.Items(), definitions.names);
        EXPECT_EQ(monitor.main.ComboBox2.Items(), definitions.names);
        EXPECT_EQ(monitor.main.server.Items(), definitions.addresses);
        EXPECT_EQ(monitor.aboutBox.Label11.Caption(), "1.1.2027");
        EXPECT_EQ(monitor.aboutBox.Label12.Caption(), "3.1.2027");
        EXPECT_EQ(monitor.aboutBox.Label15.Caption(), "2.1.2027");
        reads[size][0] = monitor.files.reads(kTplPath);
        reads[size][1] = monitor.files.reads(kPwcPath);
    }
    EXPECT_EQ(reads[1][0], reads[0][0]);
    EXPECT_EQ(reads[1][1], reads[0][1]);
}

// dataPath joins the current directory, so the file beside the executable is ignored.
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
