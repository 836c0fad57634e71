// The event-order table on the headless back-end. The same table runs on the Windows peers
// under the real system (tools/event_contract), so a handler tested here behaves the same there.
#include "ui/contract/event_contract.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/headless/headless_backend.h"
#include "ui/headless/recording_peer.h"

namespace ui::contract {
namespace {

class HeadlessDriver final : public Driver {
public:
    explicit HeadlessDriver(headless::HeadlessBackend& backend) : backend_(backend) {}

    // The form's stand-in for its window: it appears when the form becomes visible and is
    // painted at once, as the system paints a window that appears.
    void standInFor(TForm& form) {
        auto peer = std::make_unique<headless::RecordingPeer>();
        peer->onChanged = [this, &form](Property property) {
            if (property != Property::Visible) return;
            formOnScreen_ = form.Visible();
            if (formOnScreen_) form.platformPaint();
        };
        form.setPeer(std::move(peer));
    }

    void let(unsigned milliseconds) override { backend_.advance(milliseconds); }
    bool onScreen(const TControl&) override { return formOnScreen_; }
    void clickCheckBox(TCheckBox& box) override { box.userClick(); }
    void type(TEdit& edit, const std::string& text) override {
        for (const char key : text) edit.userSetText(edit.Text() + key);
    }
    void pickItem(TComboBox& combo, char initial) override {
        const auto& items = combo.Items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].starts_with(initial)) return combo.userSelect(static_cast<int>(i));
    }
    void focus(TControl&) override {}
    void minimizeWindow(TForm& form) override { form.application().userMinimize(); }
    void restoreWindow(TForm& form) override { form.application().userRestore(); }
    void pressCloseBox(TForm& form) override { form.Close(); }
    void endSession(TForm& form) override { form.application().systemEndSession(); }
    void wake(TForm& form) override { form.application().systemResume(); }
    void answerNextBoxAfter(unsigned milliseconds) override {
        backend_.dialogs.answerWith([this, milliseconds](const headless::ShownDialog&) {
            backend_.advance(milliseconds);
            return headless::Answer{TModalResult::OK, {}};
        });
    }

private:
    headless::HeadlessBackend& backend_;
    bool formOnScreen_ = false;
};

TEST(EventContract, TheHeadlessBackEndKeepsEveryRow) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        headless::HeadlessBackend backend;
        TApplication application(backend);
        HeadlessDriver driver(backend);
        Fixture fixture(application, driver);
        driver.standInFor(fixture.form);

        EXPECT_EQ(run(row, fixture, driver), row.expected);
    }
}

}  // namespace
}  // namespace ui::contract
