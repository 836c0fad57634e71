// Text jobs: the document delivered into the monitor's window, written to a file or put on
// the clipboard.
#include <gtest/gtest.h>

#include "downloader/downloader_fixture.h"

namespace downloader {
namespace {

TEST_F(Gorlan, TextJobDeliversIntoTheFirstMatchingMonitor) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    windows.addTopLevel("Zorbit2 [Offline]");
    const sys::WindowId upper = addMonitor("ZORBIT2", "POCASI");
    addMonitor("Zorbit2");
    http.answer(kReadings, 200, std::string(kRecord) + std::string("\0tail", 5));

    run({kReadings});

    ASSERT_EQ(windows.received.size(), 1u);
    EXPECT_EQ(windows.received[0].second, kRecord);  // cut at the zero byte
    EXPECT_EQ(windows.descendants(upper).back(), windows.received[0].first);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(http.requests[0].proxy.mode, sys::HttpProxy::Mode::Direct);
}

TEST_F(Gorlan, TheReceiverIsFoundByTheTextTheSystemKeepsAndConfirmedByAsking) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    http.answer(kReadings, 200, kRecord);
    const sys::WindowId window = windows.addTopLevel("Zorbit2");
    for (int k = 0; k < 20; ++k) windows.addChild(window, "Popisek");
    // An edit created as "Pocasi" that has shown other texts since, and one that keeps its
    // text to itself, before the receiver whose text the system keeps.
    windows.addChild(window, "Zataženo", "Pocasi");
    windows.addChild(window, "Pocasi", "");
    const sys::WindowId receiver = windows.addChild(window, "Pocasi");

    run({kReadings});

    ASSERT_EQ(windows.received.size(), 1u);
    EXPECT_EQ(windows.received[0].first, receiver);
    // The window's caption, the stale edit and the receiver: none of the other controls.
    EXPECT_EQ(windows.textRequests, 3);

    // Without a receiver of the system's kind, every control is asked, in order.
    windows = sys::fake::FakeWindows{};
    const sys::WindowId only = windows.addTopLevel("Zorbit2");
    windows.addChild(only, "Popisek");
    const sys::WindowId plainEdit = windows.addChild(only, "Pocasi", "");
    run({kReadings});
    ASSERT_EQ(windows.received.size(), 1u);
    EXPECT_EQ(windows.received[0].first, plainEdit);
}

TEST_F(Gorlan, ABusyControlLosesTheDocumentQuietly) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    addMonitor("Zorbit2", "Pocasi ");
    http.answer(kReadings, 200, kRecord);
    run({kReadings});
    EXPECT_TRUE(windows.received.empty());
    EXPECT_TRUE(clipboard.text.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Gorlan, AnOversizedDocumentIsKeptFromTheWindow) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    addMonitor();
    http.answer(kReadings, 200, std::string(512 * 1024 + 1, 'x'));
    run({kReadings});
    http.answer(kReadings, 200, std::string(512 * 1024, 'x'));
    run({kReadings});
    ASSERT_EQ(windows.received.size(), 1u);
    EXPECT_EQ(windows.received[0].second.size(), 512u * 1024u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Gorlan, OutletByTheSecondParameter) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    http.answer(kReadings, 200, kRecord);

    run({kReadings});  // no monitor
    EXPECT_EQ(clipboard.text, kRecord);

    addMonitor();
    for (const char* outlet : {"w", "X"}) {
        clipboard.text.clear();
        run({kReadings, outlet});
        EXPECT_EQ(clipboard.text, kRecord) << outlet;
    }
    EXPECT_TRUE(windows.received.empty());
}

TEST_F(Gorlan, FileOutletKeepsABackupAndJoinsUpToFiveWords) {
    http.answer("http://h/tpl.ini", 200, "[Main]\r\n1N=Praha\r\n");
    files.writeFile("C:\\Zorbit2\\Data\\tpl.ini", "former");

    run({"http://h/tpl.ini", "W", "\\Data\\tpl.ini"});
    EXPECT_EQ(file("C:\\Zorbit2\\Data\\tpl.ini"), "[Main]\r\n1N=Praha\r\n");
    EXPECT_EQ(file("C:\\Zorbit2\\Data\\tpl.old"), "former");

    run({"http://h/tpl.ini", "W", "My", "Long", "File", "Name", "Here.txt", "Ignored"});
    EXPECT_EQ(file("My Long File Name Here.txt"), "[Main]\r\n1N=Praha\r\n");

    run({"http://h/tpl.ini", "W"});
    EXPECT_EQ(boxes.shown, (std::vector<Box>{{"Za parametrem W chybí jméno cílového souboru.",
                                              "Gorlan", Icon::Error}}));
}

// A target that cannot be replaced keeps its content, says nothing, and gains no backup
// that would pass for an older version.
TEST_F(Gorlan, FileOutletThatCannotWriteLeavesTheTargetAsItWas) {
    constexpr char kTarget[] = "C:\\Zorbit2\\Data\\tpl.ini";
    http.answer("http://h/tpl.ini", 200, "new");
    files.writeFile(kTarget, "former");
    files.lockAgainstReading(kTarget);

    run({"http://h/tpl.ini", "W", "\\Data\\tpl.ini"});
    files.unlock(kTarget);
    EXPECT_EQ(file(kTarget), "former");
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\Data\\tpl.old"));
    EXPECT_TRUE(boxes.shown.empty());
}

// Killed after any number of its steps, the file outlet leaves the target whole: the former
// document or the new one.
TEST_F(Gorlan, FileOutletStoppedAtAnyStepLeavesAWholeTarget) {
    constexpr char kTarget[] = "C:\\Zorbit2\\Data\\tpl.ini";
    files.writeFile(kIni, "[Main]\r\nVerze=1.1.1.0\r\n");
    http.answer("http://h/tpl.ini", 200, "new");
    for (int steps = 0; steps <= 2; ++steps) {
        files.remove(kTarget);
        files.remove("C:\\Zorbit2\\Data\\tpl.old");
        files.writeFile(kTarget, "former");
        files.stopChangesAfter(steps);
        run({"http://h/tpl.ini", "W", "\\Data\\tpl.ini"});
        files.allowChanges();
        const std::string target = file(kTarget);
        EXPECT_TRUE(target == "former" || target == "new") << target << " after " << steps;
    }
}

TEST_F(Gorlan, ServerErrorsDeliverNothingAndConnectionErrorsSayWhy) {
    addMonitor("Molvik");
    http.answer(kReadings, 404, "Not Found");
    run({kReadings});
    http.answer(kReadings, 302, "Moved");
    run({kReadings});
    EXPECT_TRUE(windows.received.empty());
    EXPECT_TRUE(boxes.shown.empty());

    http.fail(kReadings, "Server neodpovídá.");
    run({kReadings});
    EXPECT_EQ(boxes.shown, (std::vector<Box>{{"Server neodpovídá.", "Gorlan", Icon::Error}}));
}

TEST_F(Gorlan, TextJobsUseTheProxyOfTheSettings) {
    files.writeFile(kIni, "[Main]\r\nIP=proxy.local\r\nPort=3128\r\n");
    run({kReadings});
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].proxy.mode, sys::HttpProxy::Mode::Named);
    EXPECT_EQ(http.requests[0].proxy.host, "proxy.local");
    EXPECT_EQ(http.requests[0].proxy.port, 3128);
}

}  // namespace
}  // namespace downloader
