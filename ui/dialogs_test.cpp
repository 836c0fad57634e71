// Modal dialogs on the headless back-end: scripted answers, the record of what was shown, and
// the message loop that keeps running while a dialog waits.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/open_dialog.h"
#include "ui/timer.h"

namespace ui {
namespace {

using headless::Answer;
using headless::ShownDialog;
using Kind = ShownDialog::Kind;

// Each test gets its own headless backend, so scripted answers and the shown record never carry
// over between tests.
class Dialogs : public testing::Test {
protected:
    headless::HeadlessBackend backend;
    TApplication application{backend};
    TForm form{application};
};

// Queued answers are consumed by dialogs in the order the dialogs open. ShowMessage is recorded as
// a Custom message with only OK, and ShowException is recorded with kind Exception and type Error.
TEST_F(Dialogs, AnswersAreTakenInOrderAndEveryDialogIsRecorded) {
    backend.dialogs.answer(TModalResult::No);
    backend.dialogs.answer(TModalResult::OK);
    backend.dialogs.answer(TModalResult::OK);

    const TModalResult first = application.MessageDlg(
        "Přejete si ji stáhnout?", TMsgDlgType::Confirmation, {TMsgDlgBtn::Yes, TMsgDlgBtn::No});
    const TModalResult second =
        application.MessageDlg("Nelze aktualizovat.", TMsgDlgType::Warning, {TMsgDlgBtn::OK});
    application.ShowMessage("Pocasi");
    application.ShowException("Chyba");

    EXPECT_EQ(first, TModalResult::No);
    EXPECT_EQ(second, TModalResult::OK);
    EXPECT_EQ(backend.dialogs.shown(),
              (std::vector<ShownDialog>{
                  {Kind::Message,
                   TMsgDlgType::Confirmation,
                   "Přejete si ji stáhnout?",
                   {TMsgDlgBtn::Yes, TMsgDlgBtn::No}},
                  {Kind::Message, TMsgDlgType::Warning, "Nelze aktualizovat.", {TMsgDlgBtn::OK}},
                  {Kind::Message, TMsgDlgType::Custom, "Pocasi", {TMsgDlgBtn::OK}},
                  {Kind::Exception, TMsgDlgType::Error, "Chyba", {TMsgDlgBtn::OK}},
              }));
}

// Ticks come while a box waits for its answer, as the platform's loop keeps running.
TEST_F(Dialogs, TimersTickWhileAModalDialogIsOpen) {
    // The answer advances virtual time by 2500 ms before returning. The ticks at 1000 and 2000
    // therefore run while the box is open, and both are logged before "answered".
    TTimer timer{&form};
    std::vector<std::string> log;
    timer.OnTimer = [&](TObject*) { log.push_back("tick"); };
    timer.SetEnabled(true);
    backend.dialogs.answerWith([&](const ShownDialog& dialog) {
        log.push_back("open: " + dialog.text);
        backend.advance(2500);
        return Answer{TModalResult::Yes, {}};
    });

    const TModalResult answer =
        application.MessageDlg("Otázka", TMsgDlgType::Confirmation, {TMsgDlgBtn::Yes});
    log.push_back("answered");

    EXPECT_EQ(answer, TModalResult::Yes);
    EXPECT_EQ(log, (std::vector<std::string>{"open: Otázka", "tick", "tick", "answered"}));
}

// A tick's own handler may open a box during which the same timer ticks again.
TEST_F(Dialogs, ATickCanRunInsideABoxOfAnEarlierTick) {
    // The first tick, at 1000, opens a box whose answer advances 3000 ms. The ticks at 2000, 3000
    // and 4000 run inside that box. The outer advance then finishes with the tick at 5000. The
    // expected times show that one clock serves both advances, with no tick repeated or lost.
    TTimer timer{&form};
    std::vector<unsigned long long> ticks;
    timer.OnTimer = [&](TObject*) {
        ticks.push_back(backend.now());
        if (ticks.size() == 1) application.ShowMessage("první");
    };
    timer.SetEnabled(true);
    backend.dialogs.answerWith([&](const ShownDialog&) {
        backend.advance(3000);
        return Answer{TModalResult::OK, {}};
    });

    backend.advance(5000);

    EXPECT_EQ(ticks, (std::vector<unsigned long long>{1000, 2000, 3000, 4000, 5000}));
}

// Cancel answers the first Execute, which returns false and keeps the old name. The scripted file
// answers the second Execute. The open-file record carries the filter as its text.
TEST_F(Dialogs, AConfirmedFileDialogGivesThePathACancelledOneKeepsTheOldName) {
    TOpenDialog open{&form};
    open.SetFilter("Programy (*.exe)|*.exe");
    open.SetFileName("C:\\Zorbit2\\gorlan.exe");
    backend.dialogs.answer(TModalResult::Cancel);
    backend.dialogs.answerFile("D:\\Jinde\\gorlan.exe");

    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), "C:\\Zorbit2\\gorlan.exe");
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName(), "D:\\Jinde\\gorlan.exe");
    EXPECT_EQ(backend.dialogs.shown().at(0).kind, Kind::OpenFile);
    EXPECT_EQ(backend.dialogs.shown().at(0).text, "Programy (*.exe)|*.exe");
}

// ShowModal draws on the same answer queue. It is recorded as a ModalForm whose text is the
// caption, with no buttons.
TEST_F(Dialogs, AModalFormIsAnsweredLikeABox) {
    TForm about{application};
    about.SetCaption("O programu...");
    backend.dialogs.answer(TModalResult::OK);

    EXPECT_EQ(about.ShowModal(), TModalResult::OK);
    EXPECT_EQ(backend.dialogs.shown().at(0),
              (ShownDialog{Kind::ModalForm, TMsgDlgType::Custom, "O programu...", {}}));
}

// A handler that a timer runs inside a box can tell that the box is open, whichever kind of
// box it is, also when a second box opened inside the first has closed.
TEST_F(Dialogs, TheApplicationKnowsWhileAnyModalBoxIsOpen) {
    // Answers go out in order. Three record answers serve MessageDlg, ShowModal and Execute, and
    // the path lets the file dialog succeed. The fourth answers the outer ShowMessage and opens an
    // inner box, which takes the fifth. The fourth answer then checks again after the inner box
    // closes, for five true entries.
    TForm about{application};
    TOpenDialog open{&form};
    std::vector<bool> openInside;
    const auto record = [&](const ShownDialog&) {
        openInside.push_back(application.ModalOpen());
        return Answer{TModalResult::OK, "C:\\soubor.txt"};
    };
    for (int i = 0; i < 3; ++i) backend.dialogs.answerWith(record);
    backend.dialogs.answerWith([&](const ShownDialog&) {
        application.ShowMessage("uvnitř");  // a box inside a box
        openInside.push_back(application.ModalOpen());
        return Answer{TModalResult::OK, {}};
    });
    backend.dialogs.answerWith(record);

    application.MessageDlg("Otázka?", TMsgDlgType::Confirmation, {TMsgDlgBtn::OK});
    about.ShowModal();
    open.Execute();
    application.ShowMessage("vnější");

    EXPECT_EQ(openInside, std::vector<bool>(5, true));
    EXPECT_FALSE(application.ModalOpen());
}

// The failure message names the kind, the type, the text and the number of buttons of the
// unanswered box.
TEST_F(Dialogs, ADialogWithoutAScriptedAnswerFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        application.MessageDlg("Nečekaná otázka", TMsgDlgType::Confirmation,
                               {TMsgDlgBtn::Yes, TMsgDlgBtn::No}),
        "message (confirmation) \"Nečekaná otázka\" with 2 button(s) appeared with no "
        "scripted answer");
}

// A Yes answer to a box offering only OK is rejected as not one of its buttons.
TEST_F(Dialogs, AnAnswerThatIsNoButtonOfTheBoxFailsTheTest) {
    backend.dialogs.answer(TModalResult::Yes);
    EXPECT_NONFATAL_FAILURE(
        application.MessageDlg("Jen OK", TMsgDlgType::Information, {TMsgDlgBtn::OK}),
        "not a button of the message (information) \"Jen OK\"");
}

// The block ends the queue's life inside the check, so its one unused answer is reported before
// the check completes.
TEST_F(Dialogs, AnswersNoDialogAskedForFailTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            headless::ScriptedDialogs unused;
            unused.answer(TModalResult::Yes);
        },
        "1 scripted dialog answer(s) were never asked for");
}

}  // namespace
}  // namespace ui
