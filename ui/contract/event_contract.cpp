/*
 * Builds a table of scenarios. Each row has a name, whether the form starts shown, an action on a
 * fixture through a driver, and the log lines it expects. The fixture builds a form with a check
 * box, an edit and a combo box, and wires every form, control, application and timer event to
 * append a line to its log. run shows the form first when the row asks for it, then clears the
 * log, acts, and returns what was logged, so only the events of the action itself are compared.
 * The driver acts as the user and the platform and waits for events to arrive.
 */
#include "ui/contract/event_contract.h"

#include <initializer_list>
#include <utility>

namespace ui::contract {
namespace {

// Generous beside the intervals below: under a loaded system the real timers run late.
constexpr unsigned kSettle = 300;
// Ticks are 100 ms apart, so 1500 ms leaves room for about fifteen; every row that ticks stops its
// timer well before that.
constexpr unsigned kTickInterval = 100;
constexpr unsigned kTicking = 1500;

const char* yesNo(bool value, const char* yes, const char* no) { return value ? yes : no; }

void logScreen(Fixture& f, Driver& driver) {
    f.log(yesNo(driver.onScreen(f.form), "on screen", "not on screen"));
}

void logMinimized(Fixture& f) { f.log(yesNo(f.application.Minimized(), "minimized", "normal")); }

// Each step waits kSettle before the state is logged, so the log shows the state after the
// platform's handling rather than before it.
void minimizeAndRestore(Fixture& f, Driver& driver, const std::function<void()>& minimize,
                        const std::function<void()>& restore) {
    minimize();
    driver.let(kSettle);
    logMinimized(f);
    restore();
    driver.let(kSettle);
    logMinimized(f);
}

// The per-tick callback is stored before the timer is enabled, so the first tick already sees it.
void startTicking(Fixture& f, std::function<void(int)> onTick) {
    f.onTick = std::move(onTick);
    f.timer.SetInterval(kTickInterval);
    f.timer.SetEnabled(true);
}

}  // namespace

// The timer is disabled explicitly so that nothing ticks until a row starts it; the combo box is
// made a pure list with three items.
Fixture::Fixture(TApplication& app, Driver& driver) : application(app), form(app), driver_(driver) {
    form.SetCaption("Pořadí událostí");
    form.SetClientSize(300, 140);
    for (TControl* control : std::initializer_list<TControl*>{&box, &edit, &combo})
        control->SetParent(&form);
    box.SetBounds(10, 10, 150, 20);
    box.SetCaption("Volba");
    edit.SetBounds(10, 40, 100, 21);
    combo.SetBounds(10, 70, 120, 120);
    combo.SetStyle(TComboBoxStyle::DropDownList);
    for (const char* item : {"alfa", "beta", "cyan"}) combo.AddItem(item);

    form.OnShow = [this](TObject*) {
        log(std::string("show: ") + yesNo(form.Visible(), "visible", "hidden") + ", " +
            yesNo(driver_.onScreen(form), "on screen", "not on screen"));
    };
    form.OnPaint = [this](TObject*) {
        // std::exchange returns the old flag, so only the first paint is logged and later repaints
        // add nothing.
        if (std::exchange(painted_, true)) return;
        log(std::string("first paint: ") +
            yesNo(driver_.onScreen(form), "on screen", "not on screen"));
    };
    form.OnCloseQuery = [this](TObject*, bool& canClose) {
        log("close query");
        canClose = !refuseClose;
    };
    box.OnClick = [this](TObject*) {
        log(std::string("box click: ") + yesNo(box.Checked(), "checked", "unchecked"));
    };
    edit.OnChange = [this](TObject*) { log("edit change: " + edit.Text()); };
    combo.OnChange = [this](TObject*) { log("combo change: " + combo.Text()); };
    application.OnMinimize = [this](TObject*) { log("minimize"); };
    application.OnRestore = [this](TObject*) { log("restore"); };
    application.OnEndSession = [this](TObject*) {
        log(std::string("session ends: ") + yesNo(driver_.onScreen(form), "on screen", "gone"));
    };
    application.OnResume = [this](TObject*) { log("woke"); };
    timer.SetEnabled(false);
    // The counter runs for the fixture's whole life; the row's callback gets the tick number after
    // the tick has been logged.
    timer.OnTimer = [this](TObject*) {
        log("tick " + std::to_string(++ticks_));
        if (onTick) onTick(ticks_);
    };
}

const std::vector<Row>& rows() {
    // A function-local static, so the table is built once, on the first call.
    static const std::vector<Row> table = {
        // The show handler runs before the window appears, and sees its form visible: what it
        // sets up is there for the first paint.
        {"a form is shown",
         false,
         [](Fixture& f, Driver& d) {
             f.form.Show();
             d.let(kSettle);
             logScreen(f, d);
         },
         {"show: visible, not on screen", "first paint: on screen", "on screen"}},
        {"a shown form is hidden and shown again",
         true,
         [](Fixture& f, Driver& d) {
             f.form.SetVisible(false);
             d.let(kSettle);
             logScreen(f, d);
             f.form.Show();
             d.let(kSettle);
             logScreen(f, d);
         },
         {"not on screen", "show: visible, not on screen", "on screen"}},
        // Once per real change, whoever makes it.
        {"the application is minimised and restored by code",
         true,
         [](Fixture& f, Driver& d) {
             minimizeAndRestore(
                 f, d,
                 [&f] {
                     f.application.Minimize();
                     // The second Minimize is not a real change, so "minimize" is logged only
                     // once.
                     f.application.Minimize();
                 },
                 [&f] { f.application.Restore(); });
         },
         {"minimize", "minimized", "restore", "normal"}},
        {"the window is minimised and restored by the user",
         true,
         [](Fixture& f, Driver& d) {
             minimizeAndRestore(
                 f, d, [&] { d.minimizeWindow(f.form); }, [&] { d.restoreWindow(f.form); });
         },
         {"minimize", "minimized", "restore", "normal"}},
        // A modal box keeps the loop running: ticks come while it is open.
        {"a message box is open while a timer ticks",
         true,
         [](Fixture& f, Driver& d) {
             // MessageDlg blocks until the driver answers after kTicking, yet ticks 1 and 2 are
             // logged while it is open; the callback stops the timer at 2, so "box closed" comes
             // next.
             startTicking(f, [&f](int tick) {
                 if (tick == 2) f.timer.SetEnabled(false);
             });
             d.answerNextBoxAfter(kTicking);
             const TModalResult result =
                 f.application.MessageDlg("Zpráva", TMsgDlgType::Information, {TMsgDlgBtn::OK});
             f.log(yesNo(result == TModalResult::OK, "box closed: OK", "box closed: other"));
         },
         {"tick 1", "tick 2", "box closed: OK"}},
        // By code, a check box and an edit fire on a real change; a list's selection is silent.
        {"controls are changed by code",
         true,
         [](Fixture& f, Driver& d) {
             f.box.SetChecked(true);
             // A repeated SetChecked(true) leaves the state as it was, and SetItemIndex is silent,
             // so the combo box's only line is the text read back afterwards.
             f.box.SetChecked(true);
             f.edit.SetText("ab");
             f.combo.SetItemIndex(1);
             d.let(kSettle);
             f.log("combo shows: " + f.combo.Text());
         },
         {"box click: checked", "edit change: ab", "combo shows: beta"}},
        {"controls are changed by the user",
         true,
         [](Fixture& f, Driver& d) {
             d.clickCheckBox(f.box);
             // Typing logs one change for each character: "4", then "42".
             d.type(f.edit, "42");
             d.pickItem(f.combo, 'c');
             d.let(kSettle);
         },
         {"box click: checked", "edit change: 4", "edit change: 42", "combo change: cyan"}},
        // Focus has no events of its own in the layer, and moving it changes nothing.
        {"the focus moves between controls",
         true,
         [](Fixture& f, Driver& d) {
             d.focus(f.edit);
             d.focus(f.combo);
             d.focus(f.box);
             d.let(kSettle);
             f.log(std::string("box ") + yesNo(f.box.Checked(), "checked", "unchecked"));
         },
         {"box unchecked"}},
        {"the close box is refused",
         true,
         [](Fixture& f, Driver& d) {
             // Both the close box and Close called by code go through the close query, and both
             // are refused, so the form stays on screen.
             f.refuseClose = true;
             d.pressCloseBox(f.form);
             d.let(kSettle);
             logScreen(f, d);
             f.form.Close();
             logScreen(f, d);
         },
         {"close query", "on screen", "close query", "on screen"}},
        // Closing the main form ends the application.
        {"the close box is accepted",
         true,
         [](Fixture& f, Driver& d) {
             d.pressCloseBox(f.form);
             d.let(kSettle);
             logScreen(f, d);
             f.log(yesNo(f.application.Terminated(), "application ended", "application runs"));
         },
         {"close query", "not on screen", "application ended"}},
        // The session's end is told once, with the window still there, and it does not go
        // through the close query: the program may be ended right after, without closing.
        {"the session ends",
         true,
         [](Fixture& f, Driver& d) {
             // No close query is logged, and the application keeps running after the session's
             // end.
             d.endSession(f.form);
             d.let(kSettle);
             logScreen(f, d);
             f.log(yesNo(f.application.Terminated(), "application ended", "application runs"));
         },
         {"session ends: on screen", "on screen", "application runs"}},
        // A wake is told once, also while a message box is open.
        {"the computer wakes while a message box is open",
         true,
         [](Fixture& f, Driver& d) {
             startTicking(f, [&f, &d](int tick) {
                 // The wake comes while the box is open, between ticks 1 and 2, and is logged
                 // once.
                 if (tick == 1) d.wake(f.form);
                 if (tick == 2) f.timer.SetEnabled(false);
             });
             d.answerNextBoxAfter(kTicking);
             f.application.MessageDlg("Zpráva", TMsgDlgType::Information, {TMsgDlgBtn::OK});
         },
         {"tick 1", "woke", "tick 2"}},
        {"a timer is restarted inside its own handler",
         true,
         [](Fixture& f, Driver& d) {
             startTicking(f, [&f](int tick) {
                 if (tick == 1) {
                     // Disabling and enabling inside the handler restarts the timer, and it keeps
                     // ticking until the callback stops it at tick 3.
                     f.timer.SetEnabled(false);
                     f.timer.SetEnabled(true);
                 }
                 if (tick == 3) f.timer.SetEnabled(false);
             });
             d.let(kTicking);
         },
         {"tick 1", "tick 2", "tick 3"}},
        {"a timer is stopped inside its own handler",
         true,
         [](Fixture& f, Driver& d) {
             // Stopped inside its first tick, the timer does not tick again for the rest of
             // kTicking.
             startTicking(f, [&f](int) { f.timer.SetEnabled(false); });
             d.let(kTicking);
         },
         {"tick 1"}},
    };
    return table;
}

std::vector<std::string> run(const Row& row, Fixture& fixture, Driver& driver) {
    // A shown form's show and first paint lines are cleared, so rows that start shown compare only
    // what their action logs.
    if (row.startsShown) {
        fixture.form.Show();
        driver.let(kSettle);
        fixture.events.clear();
    }
    row.act(fixture, driver);
    return fixture.events;
}

}  // namespace ui::contract
