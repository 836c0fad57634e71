// The order in which the control layer runs handlers, as one table that both back-ends must
// pass: the headless one in the unit tests and the Windows one under the real system. What a
// handler may rely on is what this table says, whichever back-end runs it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace ui::contract {

// What the system and the user do, which each back-end does its own way: the headless one
// by calling the layer's user entry points and advancing virtual time, the Windows one with
// real window messages and real waiting.
class Driver {
public:
    virtual ~Driver() = default;

    // The system runs for this long: messages, paints and timer ticks are handled.
    virtual void let(unsigned milliseconds) = 0;
    // Whether the control's window is on the screen now, as opposed to what the layer holds.
    virtual bool onScreen(const TControl& control) = 0;

    virtual void clickCheckBox(TCheckBox& box) = 0;
    // Typed into an empty edit, key by key.
    virtual void type(TEdit& edit, const std::string& text) = 0;
    // Picks the item of a drop-down list that begins with this letter.
    virtual void pickItem(TComboBox& combo, char initial) = 0;
    virtual void focus(TControl& control) = 0;
    // The title bar's buttons.
    virtual void minimizeWindow(TForm& form) = 0;
    virtual void restoreWindow(TForm& form) = 0;
    virtual void pressCloseBox(TForm& form) = 0;
    // What the system tells every window: the user's session ends (the query, then the end);
    // the computer woke from sleep.
    virtual void endSession(TForm& form) = 0;
    virtual void wake(TForm& form) = 0;
    // The next message box stays open this long while the system runs, then the user
    // presses its OK button.
    virtual void answerNextBoxAfter(unsigned milliseconds) = 0;
};

// One form with a few controls and a timer whose handlers write what they see into `events`.
// The back-end gives the form its windows after construction, before a row runs.
struct Fixture {
    Fixture(TApplication& application, Driver& driver);
    void log(std::string event) { events.push_back(std::move(event)); }

    TApplication& application;
    TForm form;
    TCheckBox box{&form};
    TEdit edit{&form};
    TComboBox combo{&form};
    TTimer timer{&form};
    bool refuseClose = false;
    // What the timer's handler does at its tick of this number (counted from 1).
    std::function<void(int tick)> onTick;
    std::vector<std::string> events;

private:
    Driver& driver_;
    bool painted_ = false;
    int ticks_ = 0;
};

struct Row {
    const char* name;
    bool startsShown;  // the form shown, and its first events already taken, before `act`
    std::function<void(Fixture&, Driver&)> act;
    std::vector<std::string> expected;
};

const std::vector<Row>& rows();

// Runs a row on a fresh fixture; the events seen.
std::vector<std::string> run(const Row& row, Fixture& fixture, Driver& driver);

}  // namespace ui::contract
