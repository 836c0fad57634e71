// The event boundary, where an error of a handler becomes the standard error box, and the
// application's life: minimising to the tray, restoring, closing the main form.
#include "ui/application.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/recording_peer.h"
#include "ui/timer.h"

namespace ui {
namespace {

using headless::ShownDialog;

// The back-end records dialogs instead of showing them, the application is built on it, and the
// form on the application, so the members must stay in this order because each one needs the one
// declared before it.
class Application : public testing::Test {
protected:
    // Keeps only the standard error boxes, in the order they were shown, and skips every other
    // kind of dialog the back-end recorded.
    std::vector<std::string> errorBoxes() const {
        std::vector<std::string> texts;
        for (const ShownDialog& dialog : backend.dialogs.shown())
            if (dialog.kind == ShownDialog::Kind::Exception) texts.push_back(dialog.text);
        return texts;
    }

    headless::HeadlessBackend backend;
    TApplication application{backend};
    TForm form{application};
};

// Only the first click throws; the second still reaches the handler, so an error caught at the
// event boundary leaves the button working and shows exactly one box.
TEST_F(Application, AnErrorInAClickHandlerIsShownAndTheProgramGoesOn) {
    TButton button{&form};
    int clicks = 0;
    button.OnClick = [&](TObject*) {
        if (++clicks == 1) throw std::runtime_error("'x' is not a valid integer value");
    };

    button.userClick();
    button.userClick();

    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"'x' is not a valid integer value"});
}

TEST_F(Application, AnErrorInATickDoesNotStopTheTimer) {
    TTimer timer{&form};
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        // Every tick throws, yet three ticks come in 3000 ms of the headless clock, so each error
        // gets its own box and the timer keeps running after it.
        throw std::runtime_error("tick " + std::to_string(ticks));
    };
    timer.SetEnabled(true);

    backend.advance(3000);

    EXPECT_EQ(errorBoxes(), (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
}

// A handler run by a change made in code is a plain call: its error ends the code that made
// the change, and the event that code runs in shows it once.
TEST_F(Application, AnErrorOfAHandlerRunByCodeEndsTheCodeThatMadeTheChange) {
    TEdit interval{&form};
    TButton button{&form};
    std::vector<std::string> steps;
    interval.OnChange = [&](TObject*) { throw std::runtime_error("'' is not a valid integer"); };
    button.OnClick = [&](TObject*) {
        steps.push_back("before");
        // Code's SetText raises OnChange as a plain call, so the throw leaves the click handler
        // here: the second SetText and "after" never run, and the click's boundary shows the error
        // once.
        interval.SetText("");
        interval.SetText("x");
        steps.push_back("after");
    };

    button.userClick();

    EXPECT_EQ(steps, std::vector<std::string>{"before"});
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"'' is not a valid integer"});
}

// Handlers calling each other directly share one event: the first error ends them all.
TEST_F(Application, AnErrorEndsEveryHandlerOfTheSameEvent) {
    TButton button{&form};
    std::vector<std::string> steps;
    const auto request = [&] {
        steps.push_back("request");
        throw std::runtime_error("empty source path");
    };
    button.OnClick = [&](TObject*) {
        request();
        steps.push_back("after the request");
    };

    button.userClick();

    EXPECT_EQ(steps, std::vector<std::string>{"request"});
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"empty source path"});
}

TEST_F(Application, SomethingThrownThatIsNoExceptionShowsAnEmptyErrorBox) {
    // The thrown value is no std::exception, so the catch-all of the boundary shows the box with
    // an empty text.
    form.OnShow = [](TObject*) { throw 42; };

    form.Show();

    EXPECT_EQ(errorBoxes(), std::vector<std::string>{""});
}

TEST_F(Application, ClosingTheMainFormEndsTheApplicationAnotherFormDoesNot) {
    TForm about{application};
    about.Show();
    form.Show();

    about.Close();
    EXPECT_FALSE(application.Terminated());
    form.Close();
    EXPECT_TRUE(application.Terminated());
}

// Three passes: the query refuses, then it throws, which also keeps the form open and shows one
// box, then it allows, and only that last close ends the application.
TEST_F(Application, TheCloseQueryCanKeepTheFormOpenAndSoDoesItsError) {
    form.Show();
    bool allow = false;
    bool fail = false;
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
        if (fail) throw std::runtime_error("zorbit2.ini cannot be written");
        canClose = allow;
    };

    form.Close();
    EXPECT_FALSE(application.Terminated());
    fail = true;
    form.Close();
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"zorbit2.ini cannot be written"});
    fail = false;
    allow = true;
    form.Close();
    EXPECT_TRUE(application.Terminated());
}

TEST_F(Application, RestoringBringsBackTheTaskbarButtonTheMinimizeHandlerHid) {
    application.OnMinimize = [&](TObject*) { application.SetTaskbarButtonVisible(false); };

    application.Minimize();
    EXPECT_FALSE(application.TaskbarButtonVisible());
    application.Restore();
    EXPECT_TRUE(application.TaskbarButtonVisible());
}

// The user's minimise and restore come from the platform, which already knows about them; only the
// Minimize call made by code is passed on, so the peer records exactly one change.
TEST_F(Application, ThePeerIsToldToMinimizeOnlyWhenCodeDidIt) {
    auto peer = std::make_unique<headless::RecordingPeer>();
    const headless::RecordingPeer& seen = *peer;
    application.setPeer(std::move(peer));

    application.userMinimize();
    application.userRestore();
    application.Minimize();

    EXPECT_EQ(seen.changes, std::vector<Property>{Property::Minimized});
}

}  // namespace
}  // namespace ui
