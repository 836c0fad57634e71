// The firing rules the programs' handlers rely on, one row per action.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/recording_peer.h"
#include "ui/menus.h"
#include "ui/up_down.h"

namespace ui {
namespace {

// Gives the one-letter code for a check box state used in state(). "?" covers a value outside the
// enum.
const char* letter(TCheckBoxState state) {
    switch (state) {
        case TCheckBoxState::Unchecked:
            return "U";
        case TCheckBoxState::Checked:
            return "C";
        case TCheckBoxState::Grayed:
            return "G";
    }
    return "?";
}

// One fresh set of controls per test. The constructor wires each handler to append to events. It
// limits the edit to 3 characters, fills the combo with "a", "b" and "c", and ties the up-down,
// with range 0 to 31, to the edit.
struct Controls {
    Controls() {
        box.OnClick = [this](TObject*) { log("box click"); };
        edit.OnChange = [this](TObject*) { log("edit change " + edit.Text()); };
        edit.SetMaxLength(3);
        combo.OnChange = [this](TObject*) { log("combo change"); };
        for (const char* text : {"a", "b", "c"}) combo.AddItem(text);
        item.OnClick = [this](TObject*) { log("item click"); };
        menu.Items().Add(item);
        upDown.SetRange(0, 31);
        upDown.SetAssociate(&edit);
        // Every row's expected state begins with edit:'', and the events fired by setup are
        // cleared right after.
        edit.SetText("");
        application.OnMinimize = [this](TObject*) { log("minimize"); };
        application.OnRestore = [this](TObject*) { log("restore"); };
        events.clear();
    }
    // Handlers append here in firing order, and the tests compare the whole list.
    void log(std::string event) { events.push_back(std::move(event)); }

    // Every row's state string has this exact form, for example "box:U edit:'' combo:-1'' up:0
    // item:- app:normal".
    std::string state() const {
        return std::string("box:") + letter(box.State()) + " edit:'" + edit.Text() +
               "' combo:" + std::to_string(combo.ItemIndex()) + "'" + combo.Text() +
               "' up:" + std::to_string(upDown.Position()) +
               " item:" + (item.Checked() ? "checked" : "-") +
               " app:" + (application.Minimized() ? "min" : "normal");
    }

    // Members are built in declaration order, so the backend exists before the application, and
    // the application before the form its controls hang from.
    headless::HeadlessBackend backend;
    TApplication application{backend};
    TForm form{application};
    TCheckBox box{&form};
    TEdit edit{&form};
    TComboBox combo{&form};
    TUpDown upDown{&form};
    TMainMenu menu{&form};
    TMenuItem item{&form};
    // Events are logged as plain strings in the order they fire.
    std::vector<std::string> events;
};

// Describes one action: its name for failure traces, the code that performs it, the expected state
// string and the expected event list.
struct Row {
    const char* action;
    std::function<void(Controls&)> act;
    const char* stateAfter;
    std::vector<std::string> fired;
};

// The table is built on first use and shared by every run of the Table test.
const std::vector<Row>& rows() {
    // In the rows, the user's typing is cut to 3 characters by the edit's limit while code may set
    // longer text, and code selection in the combo never fires.
    static const std::vector<Row> table = {
        // A check box clicks on every real change of its state, by code or by the user.
        {"code checks",
         [](Controls& c) { c.box.SetChecked(true); },
         "box:C edit:'' combo:-1'' up:0 item:- app:normal",
         {"box click"}},
        {"code unchecks an unchecked box",
         [](Controls& c) { c.box.SetChecked(false); },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {}},
        {"code grays",
         [](Controls& c) { c.box.SetState(TCheckBoxState::Grayed); },
         "box:G edit:'' combo:-1'' up:0 item:- app:normal",
         {"box click"}},
        {"code checks twice",
         [](Controls& c) {
             c.box.SetChecked(true);
             // The state is already Checked, so this second set changes nothing and fires nothing.
             c.box.SetState(TCheckBoxState::Checked);
         },
         "box:C edit:'' combo:-1'' up:0 item:- app:normal",
         {"box click"}},
        {"user clicks",
         [](Controls& c) { c.box.userClick(); },
         "box:C edit:'' combo:-1'' up:0 item:- app:normal",
         {"box click"}},
        {"user clicks twice, two states",
         [](Controls& c) {
             c.box.userClick();
             // Without AllowGrayed, clicks toggle between the two states, so two clicks from
             // Unchecked end Unchecked with two clicks fired.
             c.box.userClick();
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {"box click", "box click"}},
        {"user clicks through three states",
         [](Controls& c) {
             // With grayed allowed, three clicks bring the box back to Unchecked through both
             // other states, firing each time.
             c.box.SetAllowGrayed(true);
             c.box.userClick();
             c.box.userClick();
             c.box.userClick();
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {"box click", "box click", "box click"}},
        {"user clicks a disabled box",
         [](Controls& c) {
             // A disabled box ignores the click: no state change and no event.
             c.box.SetEnabled(false);
             c.box.userClick();
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {}},
        // An edit changes on every change of its text, and only then.
        {"code sets text",
         [](Controls& c) { c.edit.SetText("ab"); },
         "box:U edit:'ab' combo:-1'' up:0 item:- app:normal",
         {"edit change ab"}},
        {"code sets the same text",
         [](Controls& c) {
             c.edit.SetText("ab");
             // Same text as now, so no second change.
             c.edit.SetText("ab");
         },
         "box:U edit:'ab' combo:-1'' up:0 item:- app:normal",
         {"edit change ab"}},
        {"user types",
         [](Controls& c) { c.edit.userSetText("7"); },
         "box:U edit:'7' combo:-1'' up:0 item:- app:normal",
         {"edit change 7"}},
        {"user types the same text",
         [](Controls& c) {
             c.edit.SetText("7");
             // The user's text equals the code's, so only the code's change fires.
             c.edit.userSetText("7");
         },
         "box:U edit:'7' combo:-1'' up:0 item:- app:normal",
         {"edit change 7"}},
        {"user types past the maximum length",
         [](Controls& c) { c.edit.userSetText("ěšč!"); },
         "box:U edit:'ěšč' combo:-1'' up:0 item:- app:normal",
         {"edit change ěšč"}},
        {"code sets a text longer than the maximum",
         [](Controls& c) { c.edit.SetText("1234"); },
         "box:U edit:'1234' combo:-1'' up:0 item:- app:normal",
         {"edit change 1234"}},
        // Selecting by code is silent; the user's selection is not.
        {"code selects by index",
         [](Controls& c) { c.combo.SetItemIndex(1); },
         "box:U edit:'' combo:1'b' up:0 item:- app:normal",
         {}},
        {"code selects by text",
         [](Controls& c) { c.combo.SetText("c"); },
         "box:U edit:'' combo:2'c' up:0 item:- app:normal",
         {}},
        {"code selects past the end",
         [](Controls& c) {
             c.combo.SetItemIndex(1);
             // Index 3 is past the three items, so nothing is selected and the text is empty.
             c.combo.SetItemIndex(3);
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {}},
        {"code sets a text that is no item",
         [](Controls& c) { c.combo.SetText("x"); },
         "box:U edit:'' combo:-1'x' up:0 item:- app:normal",
         {}},
        {"code sets a text that is no item of a pure list",
         [](Controls& c) {
             // In a pure list the text must name an item, so "x" leaves the text empty instead of
             // kept.
             c.combo.SetStyle(TComboBoxStyle::DropDownList);
             c.combo.SetText("x");
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {}},
        {"user selects",
         [](Controls& c) { c.combo.userSelect(2); },
         "box:U edit:'' combo:2'c' up:0 item:- app:normal",
         {"combo change"}},
        {"user selects the selected item again",
         [](Controls& c) {
             c.combo.userSelect(2);
             // A user selection fires even when it picks the item already selected.
             c.combo.userSelect(2);
         },
         "box:U edit:'' combo:2'c' up:0 item:- app:normal",
         {"combo change", "combo change"}},
        {"user types an item's text",
         [](Controls& c) { c.combo.userSetText("b"); },
         "box:U edit:'' combo:1'b' up:0 item:- app:normal",
         {"combo change"}},
        {"user types into a pure list",
         [](Controls& c) {
             c.combo.SetStyle(TComboBoxStyle::DropDownList);
             // A pure list takes no typed text: nothing is selected and nothing fires.
             c.combo.userSetText("b");
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {}},
        // The arrows write into the edit, whose own rule fires.
        {"user presses up over a typed number",
         [](Controls& c) {
             // The up click reads 9 from the edit, steps to 10 and writes "10" back, so the edit's
             // own change fires.
             c.edit.userSetText("9");
             c.upDown.userClickUp();
         },
         "box:U edit:'10' combo:-1'' up:10 item:- app:normal",
         {"edit change 9", "edit change 10"}},
        {"user presses up at the maximum",
         [](Controls& c) {
             // Setting the position writes "31" into the edit and fires. The click at the maximum
             // leaves 31, so it fires nothing more.
             c.upDown.SetPosition(31);
             c.upDown.userClickUp();
         },
         "box:U edit:'31' combo:-1'' up:31 item:- app:normal",
         {"edit change 31"}},
        {"user presses down over a number above the maximum",
         [](Controls& c) {
             // The edit's 500 lies above the maximum, and the down click ends at 30, which it
             // writes back.
             c.edit.SetText("500");
             c.upDown.userClickDown();
         },
         "box:U edit:'30' combo:-1'' up:30 item:- app:normal",
         {"edit change 500", "edit change 30"}},
        // A menu item's check mark is silent; a click of a reachable item is not.
        {"code checks a menu item",
         [](Controls& c) { c.item.SetChecked(true); },
         "box:U edit:'' combo:-1'' up:0 item:checked app:normal",
         {}},
        {"user clicks a menu item",
         [](Controls& c) { c.item.userClick(); },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {"item click"}},
        {"user clicks a hidden menu item",
         [](Controls& c) {
             // A hidden item ignores clicks.
             c.item.SetVisible(false);
             c.item.userClick();
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {}},
        // The application's events come once per real change, by code or by the user.
        {"code minimizes twice",
         [](Controls& c) {
             c.application.Minimize();
             // Already minimized, so no second event.
             c.application.Minimize();
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:min",
         {"minimize"}},
        {"user minimizes, code restores",
         [](Controls& c) {
             c.application.userMinimize();
             c.application.Restore();
             // The first Restore fires, and the second finds the application restored and stays
             // silent.
             c.application.Restore();
         },
         "box:U edit:'' combo:-1'' up:0 item:- app:normal",
         {"minimize", "restore"}},
    };
    return table;
}

// Each row runs on new Controls, so rows cannot leak state into each other. SCOPED_TRACE names the
// failing row.
TEST(FiringRules, Table) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.action);
        Controls controls;
        row.act(controls);
        EXPECT_EQ(controls.state(), row.stateAfter);
        EXPECT_EQ(controls.events, row.fired);
    }
}

// The receiving control resets itself from inside its change handler; the nested run must
// be over before the outer one goes on.
TEST(FiringRules, TextSetInsideOnChangeRunsTheHandlerOnceMoreNested) {
    Controls c;
    // Lifting the 3-character limit keeps the user's seven-character text whole.
    c.edit.SetMaxLength(0);
    // Set before the handler is replaced and the log cleared, so only the typed change is traced.
    c.edit.SetText("Pocasi");
    c.events.clear();
    c.edit.OnChange = [&](TObject*) {
        const std::string text = c.edit.Text();
        c.log("enter " + text);
        // From "7|270|5" this is a real change, so the handler runs again nested. In that run the
        // text is already "Pocasi", so the call returns at once and the nesting stops.
        c.edit.SetText("Pocasi");
        c.log("leave " + text);
    };

    // Gives "enter 7|270|5", then the nested enter and leave, then "leave 7|270|5". The captured
    // copy keeps the outer log showing the typed text.
    c.edit.userSetText("7|270|5");

    EXPECT_EQ(c.events, (std::vector<std::string>{"enter 7|270|5", "enter Pocasi", "leave Pocasi",
                                                  "leave 7|270|5"}));
    EXPECT_EQ(c.edit.Text(), "Pocasi");
}

// A native control that reports its own programmatic change as user input must not cause
// a second event: the layer ignores what a peer reports while it applies a change.
TEST(FiringRules, ProgrammaticChangesNeverComeBackFromThePeer) {
    Controls c;
    // Gives a control a peer that answers every change report by calling the given user action.
    const auto echo = [](auto& control, std::function<void()> asUser) {
        auto peer = std::make_unique<headless::RecordingPeer>();
        peer->onChanged = [asUser = std::move(asUser)](Property) { asUser(); };
        control.setPeer(std::move(peer));
    };
    // If the echo were taken, the edit would end "ab!" and fire twice.
    echo(c.edit, [&] { c.edit.userSetText(c.edit.Text() + "!"); });
    echo(c.box, [&] { c.box.userClick(); });
    echo(c.combo, [&] { c.combo.userSelect(0); });
    echo(c.application, [&] { c.application.userRestore(); });

    // Each code change reports to its peer, which echoes at once. The expected state and log show
    // each echo had no effect.
    c.edit.SetText("ab");
    c.box.SetChecked(true);
    c.combo.SetItemIndex(2);
    c.application.Minimize();

    EXPECT_EQ(c.state(), "box:C edit:'ab' combo:2'c' up:0 item:- app:min");
    EXPECT_EQ(c.events, (std::vector<std::string>{"edit change ab", "box click", "minimize"}));
}

// The user's own changes are already on screen: the peer hears only about code's.
TEST(FiringRules, ThePeerHearsOfChangesByCodeOnly) {
    Controls c;
    auto peer = std::make_unique<headless::RecordingPeer>();
    // Keeps a reference before ownership moves to the edit. It stays valid as long as c lives.
    const headless::RecordingPeer& seen = *peer;
    c.edit.setPeer(std::move(peer));

    // User input is not reported to the peer.
    c.edit.userSetText("12");
    // Code's change is reported, once, as Text.
    c.edit.SetText("Pocasi");

    EXPECT_EQ(seen.changes, std::vector<Property>{Property::Text});
}

// The system paints a window the moment it appears, so the show handler must have run by
// then, and it sees its form visible already.
TEST(FiringRules, AFormsShowHandlerRunsBeforeItsWindowAppears) {
    Controls c;
    auto peer = std::make_unique<headless::RecordingPeer>();
    // Acts like the system: as the window appears it is painted at once.
    peer->onChanged = [&](Property property) {
        if (property != Property::Visible) return;
        c.log("appears");
        c.form.platformPaint();
    };
    c.form.setPeer(std::move(peer));
    // Show returns at once on a visible form, so this makes the form hidden before the test. The
    // clear drops the setup's events.
    c.form.SetVisible(false);
    c.events.clear();
    c.form.OnShow = [&](TObject*) { c.log(c.form.Visible() ? "show, visible" : "show, hidden"); };
    c.form.OnPaint = [&](TObject*) { c.log("paint"); };

    // Show marks the form visible, runs OnShow, then reports Visible, so the handler sees it
    // visible and runs before "appears" and "paint".
    c.form.Show();

    EXPECT_EQ(c.events, (std::vector<std::string>{"show, visible", "appears", "paint"}));
}

}  // namespace
}  // namespace ui
