/*
 * Checks that the monitor asks for the newest browser engine under its own program name, and only
 * where that name has no value yet, using a fake registry whose numbers and texts are compared
 * before and after the call.
 */
#include "monitor/shell/browser_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "monitor/monitor_fixture.h"
#include "sys/fake/fake_registry.h"

namespace monitor {
namespace {

using Numbers = std::map<std::string, std::uint32_t>;

// The fake registry's key for the value named after the program.
std::string emulationValue(const char* programName) {
    return sys::fake::FakeRegistry::path(kBrowserEmulationKey, programName);
}

TEST(BrowserEngine, AFreshMonitorAsksForTheNewestEngineUnderItsOwnName) {
    HeadlessMonitor monitor;

    // A fresh monitor writes 11001 under zorbit2.exe and raises no error box.
    EXPECT_EQ(monitor.registry.numbers, (Numbers{{emulationValue("zorbit2.exe"), 11001}}));
    EXPECT_TRUE(monitor.errorBoxes().empty());
}

TEST(BrowserEngine, IsAskedForOnlyWhereTheProgramsNameHasNone) {
    // A text value counts as existing, so no number is added beside it; a renamed copy writes
    // under Pocasi.exe and leaves zorbit2.exe's 9000; with writes refused the registry stays
    // empty.
    const struct {
        const char* name;
        const char* executablePath;
        Numbers numbersBefore;
        std::map<std::string, std::string> textsBefore;
        bool writesRefused;
        Numbers numbersAfter;
    } cases[] = {
        {"the user's older engine stays",
         "C:\\Zorbit2\\zorbit2.exe",
         {{emulationValue("zorbit2.exe"), 9000}},
         {},
         false,
         {{emulationValue("zorbit2.exe"), 9000}}},
        {"a value of another type stays",
         "C:\\Zorbit2\\zorbit2.exe",
         {},
         {{emulationValue("zorbit2.exe"), "9000"}},
         false,
         {}},
        {"a renamed copy asks under its own name",
         "D:\\Programy\\Pocasi.exe",
         {{emulationValue("zorbit2.exe"), 9000}},
         {},
         false,
         {{emulationValue("zorbit2.exe"), 9000}, {emulationValue("Pocasi.exe"), 11001}}},
        // The pane works without the value, so a refusal is no error to report.
        {"a registry that refuses the value is left as it is",
         "C:\\Zorbit2\\zorbit2.exe",
         {},
         {},
         true,
         {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        sys::fake::FakeRegistry registry;
        registry.numbers = test.numbersBefore;
        registry.texts = test.textsBefore;
        registry.writesRefused = test.writesRefused;

        requestNewestBrowserEngine(registry, test.executablePath);

        EXPECT_EQ(registry.numbers, test.numbersAfter);
        // No case changes the texts.
        EXPECT_EQ(registry.texts, test.textsBefore);
    }
}

}  // namespace
}  // namespace monitor
