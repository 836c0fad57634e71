// The compact window: its layouts as the user switches between them, its stay-on-top and
// translucency settings, and the hover that makes it opaque for ten ticks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "monitor/monitor_fixture.h"

namespace monitor {
namespace {

using Border = ui::TFormBorderStyle;

// What the user sees of the window's shape and menus.
struct Layout {
    // Each field is read back from the live form by CompactWindow::layout().
    int width;
    int height;
    int top;
    Border border;
    int readingsPanelLeft;
    bool intervalsShown;
    // True only when both the Program1 and Npovda1 menus are visible.
    bool mainMenuShown;
    bool compactChecked;
    // Whether the Minimlnvelikost1 item is visible, and below whether it is checked.
    bool minimalOffered;
    bool minimalChecked;
    bool translucent;
    // Defaulted equality compares every field, so one EXPECT_EQ checks the whole layout.
    bool operator==(const Layout&) const = default;
};

// Printed form for gtest failure messages; the two minimal flags print side by side, e.g. "10" for
// offered but unchecked.
std::ostream& operator<<(std::ostream& out, const Layout& l) {
    return out << l.width << "x" << l.height << " top " << l.top << " border "
               << static_cast<int>(l.border) << " panel " << l.readingsPanelLeft << " intervals "
               << l.intervalsShown << " menu " << l.mainMenuShown << " compact " << l.compactChecked
               << " minimal " << l.minimalOffered << l.minimalChecked << " translucent "
               << l.translucent;
}

// Fixed position, so tests can check that switching layouts never moves the left edge.
constexpr int kLeft = 100;
constexpr int kTop = 300;
// Matches the normal-size constants that leaveCompactMode restores.
constexpr Layout kNormal{.width = 459,
                         .height = 465,
                         .top = kTop,
                         .border = Border::Sizeable,
                         .readingsPanelLeft = 267,
                         .intervalsShown = true,
                         .mainMenuShown = true,
                         .compactChecked = false,
                         .minimalOffered = false,
                         .minimalChecked = false,
                         .translucent = false};
// Readings panel moved to left 0, intervals group hidden, tool-window border, translucent.
constexpr Layout kCompact{.width = 182,
                          .height = 125,
                          .top = kTop,
                          .border = Border::ToolWindow,
                          .readingsPanelLeft = 0,
                          .intervalsShown = false,
                          .mainMenuShown = true,
                          .compactChecked = true,
                          .minimalOffered = true,
                          .minimalChecked = false,
                          .translucent = true};
// The bottom edge stays where it was.
constexpr Layout kMinimal{.width = 182,
                          .height = 82,
                          .top = kTop + 43,
                          .border = Border::None,
                          .readingsPanelLeft = 0,
                          .intervalsShown = false,
                          .mainMenuShown = false,
                          .compactChecked = true,
                          .minimalOffered = true,
                          .minimalChecked = true,
                          .translucent = true};

class CompactWindow : public testing::Test {
protected:
    // Starts at the normal size at a known position.
    CompactWindow() {
        main.SetBounds(kLeft, kTop, kNormal.width, kNormal.height);
        // The settings' defaults, which the form's design does not have.
        main.CheckBox1.SetChecked(true);
        // The hover test uses CheckBox1 as the opaque-on-hover option, and the stay-on-top test
        // uses CheckBox5. Both start checked here.
        main.CheckBox5.SetChecked(true);
        // Edit2 holds the translucency, so an expired hover returns the window to 100.
        main.Edit2.SetText("100");
    }

    Layout layout() const {
        return {main.Width(),
                main.Height(),
                main.Top(),
                main.BorderStyle(),
                main.Panel2.Left(),
                main.GroupBox2.Visible(),
                main.Program1.Visible() && main.Npovda1.Visible(),
                main.compactMode(),
                main.Minimlnvelikost1.Visible(),
                main.minimalSize(),
                main.AlphaBlend()};
    }
    // F7 toggles compact mode through the form's shortcut handling.
    void pressF7() { main.userShortCut({ui::keys::F7, {}}); }
    void chooseMinimalSize() { main.Minimlnvelikost1.userClick(); }
    // Ctrl+Alt+M, the minimal-size key, which only works while the item is enabled.
    void pressMinimalSizeKey() { main.userShortCut({'M', {.alt = true, .ctrl = true}}); }
    // Any mouse move over the control counts as a hover.
    void hover(ui::TControl& control) { control.userMouseMove(20, 5); }
    void ticks(int count) { monitor.ticks(count); }

    HeadlessMonitor monitor;
    // Declared after monitor, so it binds to an already constructed form.
    TMain& main = monitor.main;
};

// One window through a fixed sequence; each step's layout depends on the steps before it.
TEST_F(CompactWindow, EachSwitchGivesItsLayoutAndTheWindowStaysWhereItWas) {
    enum Action { Compact, MinimalItem, MinimalKey };
    const std::tuple<Action, Layout> steps[] = {
        // The tray item's key, like the item, only while the window is compact.
        {MinimalKey, kNormal},
        {Compact, kCompact},
        {MinimalItem, kMinimal},
        {MinimalItem, kCompact},
        {Compact, kNormal},
        {Compact, kCompact},
        {MinimalItem, kMinimal},
        // The minimal size is undone on the way out: the normal window keeps its menus.
        {Compact, kNormal},
        {Compact, kCompact},
        {Compact, kNormal},
        {MinimalKey, kNormal},
        {Compact, kCompact},
        {MinimalKey, kMinimal},
        {MinimalKey, kCompact},
        {MinimalKey, kMinimal},
        {Compact, kNormal},
    };
    // The fixture's setup must already match the normal layout, or every later step would be off.
    ASSERT_EQ(layout(), kNormal);
    int step = 0;
    for (const auto& [action, expected] : steps) {
        // Steps are numbered from 1 in failure messages.
        SCOPED_TRACE(testing::Message() << "step " << ++step);
        // By its key also from the minimal size, whose menus are hidden but keep their keys.
        switch (action) {
            case Compact:
                pressF7();
                break;
            case MinimalItem:
                chooseMinimalSize();
                break;
            case MinimalKey:
                pressMinimalSizeKey();
                break;
        }
        EXPECT_EQ(layout(), expected);
        // Left never moves. Top moves by 43 (125 - 82) only into and out of the minimal size, as
        // kMinimal's top shows.
        EXPECT_EQ(main.Left(), kLeft);
    }
}

// Runs twice on one window: asked for, then not asked for.
TEST_F(CompactWindow, TheCompactWindowStaysOnTopOnlyWhenAskedAndNeverAfterwards) {
    for (const bool alwaysOnTop : {true, false}) {
        main.CheckBox5.SetChecked(alwaysOnTop);
        pressF7();
        EXPECT_EQ(main.FormStyle(),
                  alwaysOnTop ? ui::TFormStyle::StayOnTop : ui::TFormStyle::Normal);
        // Set by hand while compact, yet leaving compact mode still returns it to Normal.
        main.SetFormStyle(ui::TFormStyle::StayOnTop);
        pressF7();
        EXPECT_EQ(main.FormStyle(), ui::TFormStyle::Normal);
    }
}

// Values past 255 wrap modulo 256, e.g. "300" gives 300 - 256 = 44.
TEST_F(CompactWindow, TheTranslucencyIsTheSettingsValueAsAByte) {
    const std::tuple<const char*, int> cases[] = {
        {"0", 0}, {"175", 175}, {"255", 255}, {"300", 44}};
    for (const auto& [value, alpha] : cases) {
        main.Edit2.SetText(value);
        pressF7();
        EXPECT_TRUE(main.AlphaBlend()) << value;
        EXPECT_EQ(main.AlphaBlendValue(), alpha) << value;
        pressF7();
        EXPECT_FALSE(main.AlphaBlend()) << value;
    }
    // None of these values, including the wrapped one, raises an error box.
    EXPECT_TRUE(monitor.errorBoxes().empty());
}

// Still a full compact layout with blending on, but the value stays at opaque 255 and the
// conversion error is shown.
TEST_F(CompactWindow, ATranslucencyThatIsNoNumberLeavesACompactOpaqueWindowAndAnErrorBox) {
    main.Edit2.SetText("x");
    pressF7();
    EXPECT_EQ(layout(), kCompact);
    EXPECT_EQ(main.AlphaBlendValue(), 255);
    EXPECT_EQ(monitor.errorBoxes(), std::vector<std::string>{"'x' is not a valid integer value"});
}

// The first hover at tick 3 sets mouseOverTick to 3, and the second at tick 12 moves it to 12.
// restoreTranslucency fires only when the count equals 12 + 10 = 22, so tick 21 is still opaque
// and tick 22 restores 100. The equality never holds again, so the window stays at 100.
TEST_F(CompactWindow, AHoverMakesTheWindowOpaqueForTenTicksCountedFromTheLatestOne) {
    main.Timer1.SetEnabled(true);
    pressF7();
    ticks(3);
    hover(main.PaintBox1);
    EXPECT_EQ(main.AlphaBlendValue(), 255);
    ticks(9);
    hover(main.Label9);  // at the ninth tick, over the temperature: ten more
    ticks(9);
    EXPECT_EQ(main.AlphaBlendValue(), 255);
    ticks(1);
    EXPECT_EQ(main.AlphaBlendValue(), 100);
    ticks(30);
    EXPECT_EQ(main.AlphaBlendValue(), 100);
}

TEST_F(CompactWindow, AHoverChangesNothingOnAnOpaqueWindowOrWhenTheOptionIsOff) {
    const std::tuple<bool, bool, int> cases[] = {
        // compact, option, alpha after the hover
        {false, true, 255},
        {true, false, 100},
    };
    for (const auto& [compact, option, alpha] : cases) {
        // Toggles only when needed: the first case stays normal and the second enters compact.
        if (compact != main.compactMode()) pressF7();
        main.CheckBox1.SetChecked(option);
        // A hover that counted would copy 5 into mouseOverTick, so 0 proves the handler returned
        // early.
        main.tickCount = 5;
        hover(main.PaintBox1);
        EXPECT_EQ(main.AlphaBlendValue(), alpha) << compact;
        EXPECT_EQ(main.mouseOverTick, 0) << compact;
    }
}

}  // namespace
}  // namespace monitor
