// Text delivered into the monitor's receiving control as the downloader sets it, code page
// 1250 bytes of any kind, handled by PocasiChange on the headless back-end. The last byte
// also answers the questions a version record asks, bit by bit, and counts the ticks the
// monitor has run, which decide whether it reports a version as current.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/cp1250.h"
#include "common/fields.h"
#include "fuzz/properties.h"
#include "monitor/monitor_fixture.h"
#include "monitor/readings/readings_rules.h"
#include "monitor/readings/records.h"

namespace {

using ui::TModalResult;
using ui::TMsgDlgBtn;
using ui::headless::ShownDialog;

// What the headless back-end reports as a failed test, a dialog with no answer say, is a
// finding.
class FailureIsFinding final : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        fuzz::require(!result.failed(), result.message());
    }
};

// Every dialog gets an answer: a question yes or no by the next bit, any other its button.
class StandingAnswers {
public:
    StandingAnswers(ui::headless::ScriptedDialogs& dialogs, unsigned char bits)
        : dialogs_(dialogs), bits_(bits) {
        arm();
    }
    // The answer still standing is taken by one last dialog: none may be left unasked.
    ~StandingAnswers() {
        armed_ = false;
        dialogs_.modalForm("");
    }

private:
    void arm() {
        dialogs_.answerWith([this](const ShownDialog& shown) {
            if (armed_) arm();
            return ui::headless::Answer{answerTo(shown), {}};
        });
    }

    TModalResult answerTo(const ShownDialog& shown) {
        const auto offers = [&shown](TMsgDlgBtn button) {
            return std::find(shown.buttons.begin(), shown.buttons.end(), button) !=
                   shown.buttons.end();
        };
        if (offers(TMsgDlgBtn::Yes)) {
            const bool yes = (bits_ >> (asked_++ % 8)) & 1;
            return yes ? TModalResult::Yes : TModalResult::No;
        }
        return offers(TMsgDlgBtn::OK) ? TModalResult::OK : TModalResult::Cancel;
    }

    ui::headless::ScriptedDialogs& dialogs_;
    unsigned char bits_;
    unsigned asked_ = 0;
    bool armed_ = true;
};

void requireReadingsShown(const monitor::TMain& main, const std::string& record) {
    const auto field = [&record](int n) { return common::getField(record, '|', n); };
    fuzz::require(main.updateInfoLine == record, "the record is kept for the status line");
    fuzz::require(main.SpeedButton1.Caption() == field(1), "the station is the first field");
    fuzz::require(fuzz::utf8Length(main.TrayIcon1.Hint()).has_value(),
                  "the tray hint is well-formed UTF-8");
    fuzz::require(!main.Pie1.Visible() || main.Pie1.EndAngle() - main.Pie1.StartAngle() == 16,
                  "a wind wedge shown is 16 degrees wide");
    const ui::TImageList* icons = main.TrayIcon1.Icons();
    fuzz::require(icons == nullptr || (main.TrayIcon1.IconIndex() >= -1 &&
                                       main.TrayIcon1.IconIndex() < icons->Count()),
                  "the tray icon is one of its list, or none");
    fuzz::require(
        main.Image.PictureList() == nullptr ||
            (main.Image.PictureIndex() >= 0 && main.Image.PictureIndex() < main.ImageList4.Count()),
        "the thermometer is one of its pictures");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing::UnitTest::GetInstance()->listeners().Append(new FailureIsFinding);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = common::cp1250ToUtf8(fuzz::textOf(data, size));
    const unsigned char last = data[size - 1];

    monitor::HeadlessMonitor monitor;
    monitor::TMain& main = monitor.main;
    main.tickCount = last;
    {
        const StandingAnswers answers(monitor.backend.dialogs, last);
        main.Pocasi.userSetText(text);
    }

    fuzz::require(main.Pocasi.Text() == "Pocasi", "the resting text comes back");
    fuzz::require(monitor.errorBoxes().empty(), "no delivery ends in an error box");
    fuzz::require(!main.readingsCycle.updatePending && main.readingsCycle.waitSeconds == 0 &&
                      main.readingsCycle.switchCount == 0,
                  "a delivery ends the wait for it");
    fuzz::require(!main.ProgressBar1.Visible() || main.ProgressBar1.Max() > 0,
                  "a download is watched only with a size to reach");
    if (text != "Pocasi" && !monitor::readings::isVersionRecord(text))
        requireReadingsShown(main, text);
    return 0;
}
