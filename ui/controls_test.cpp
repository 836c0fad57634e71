// What single controls do beyond the firing rules: layout, menus, the tray icon, the status
// bar, the masked edit and the progress bar.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/display.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/recording_peer.h"
#include "ui/image_list.h"
#include "ui/menus.h"
#include "ui/status_bar.h"
#include "ui/tray_icon.h"

namespace ui {
namespace {

// A comparable quadruple, so that one EXPECT_EQ checks a control's whole placement. PrintTo makes
// failures read as "left,top widthxheight".
struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};
Bounds boundsOf(const TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}
void PrintTo(const Bounds& b, std::ostream* out) {
    *out << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

class Controls : public testing::Test {
protected:
    headless::HeadlessBackend backend;
    TApplication application{backend};
    TForm form{application};
};

// A top band, two bottom bands and a pane that takes the rest, as the main window has them.
class Layout : public Controls {
protected:
    // The controls join the form in the order top, status, forecast, pane. Because status joins
    // before forecast, status takes the lowest bottom band.
    Layout() {
        form.SetClientSize(451, 416);
        for (TControl* control : std::initializer_list<TControl*>{&top, &status, &forecast, &pane})
            control->SetParent(&form);
        top.SetHeight(87);
        top.SetAlign(TAlign::Top);
        status.SetHeight(19);
        status.SetAlign(TAlign::Bottom);
        forecast.SetHeight(31);
        forecast.SetAlign(TAlign::Bottom);
        pane.SetAlign(TAlign::Client);
    }
    TPanel top{&form};
    TStatusBar status{&form};
    TLabel forecast{&form};
    TPanel pane{&form};
};

// Status starts at 416-19=397 and forecast at 397-31=366. The pane spans from 87 down to 366, so
// its height is 279.
TEST_F(Layout, AlignedControlsShareTheClientArea) {
    EXPECT_EQ(boundsOf(top), (Bounds{0, 0, 451, 87}));
    EXPECT_EQ(boundsOf(status), (Bounds{0, 397, 451, 19}));
    EXPECT_EQ(boundsOf(forecast), (Bounds{0, 366, 451, 31}));
    EXPECT_EQ(boundsOf(pane), (Bounds{0, 87, 451, 279}));
}

// Once unaligned, the pane keeps its last bounds. SetWidth and SetLeft then move it without any
// realign. Setting Client again restores the full remaining area.
TEST_F(Layout, APaneTakenOutOfTheAlignmentKeepsItsBoundsAndFillsAgainWhenPutBack) {
    pane.SetAlign(TAlign::None);
    pane.SetWidth(10);
    pane.SetLeft(-100);
    EXPECT_EQ(boundsOf(pane), (Bounds{-100, 87, 10, 279}));

    pane.SetAlign(TAlign::Client);
    EXPECT_EQ(boundsOf(pane), (Bounds{0, 87, 451, 279}));
}

// With forecast hidden, the bottom edge stays at 397, so the pane's height is 397-87=310. With a
// 40-high top band, the height becomes 397-40=357.
TEST_F(Layout, HidingOrResizingABandGivesTheSpaceToThePane) {
    forecast.SetVisible(false);
    EXPECT_EQ(boundsOf(pane), (Bounds{0, 87, 451, 310}));
    top.SetHeight(40);
    EXPECT_EQ(boundsOf(pane), (Bounds{0, 40, 451, 357}));
}

// The pane follows the last two arguments of userResize. For 501x516, its height is
// 516-19-31-87=379. These platform-reported changes leave the peer's record empty.
TEST_F(Layout, TheUserResizingTheWindowLaysItOutAgainInItsNewClientArea) {
    auto peer = std::make_unique<headless::RecordingPeer>();
    const headless::RecordingPeer& seen = *peer;
    form.setPeer(std::move(peer));

    form.userResize(10, 20, 459, 465, 451, 416);
    EXPECT_EQ(boundsOf(pane), (Bounds{0, 87, 451, 279}));
    form.userResize(10, 20, 509, 565, 501, 516);
    EXPECT_EQ(boundsOf(pane), (Bounds{0, 87, 501, 379}));
    EXPECT_TRUE(seen.changes.empty());

    // After the user's second resize, setting the client size back is expected to restore the
    // outer bounds of the first resize.
    form.SetClientSize(451, 416);
    EXPECT_EQ(boundsOf(form), (Bounds{10, 20, 459, 465}));
}

// The Program item holds Update (F5) and a hidden Minimal (Ctrl+Alt+M), each logging its name when
// clicked.
class Menus : public Controls {
protected:
    Menus() {
        menu.Items().Add(program);
        program.Add(update);
        program.Add(minimal);
        update.SetShortCut({keys::F5, {}});
        minimal.SetShortCut({'M', {.alt = true, .ctrl = true}});
        minimal.SetVisible(false);
        update.OnClick = [this](TObject*) { clicked.push_back("update"); };
        minimal.OnClick = [this](TObject*) { clicked.push_back("minimal"); };
    }
    TMainMenu menu{&form};
    TMenuItem program{&form};
    TMenuItem update{&form};
    TMenuItem minimal{&form};
    std::vector<std::string> clicked;
};

// A hidden item's shortcut still works, as the compact window hides whole menus and keeps
// their keys; a disabled item's, or one under a disabled item, does not.
TEST_F(Menus, AShortCutClicksItsItemWhileItIsEnabledShownOrNot) {
    EXPECT_TRUE(menu.userShortCut({keys::F5, {}}));
    EXPECT_TRUE(menu.userShortCut({'M', {.alt = true, .ctrl = true}}));
    // Shift+F5 is a different shortcut from F5, so nothing matches it.
    EXPECT_FALSE(menu.userShortCut({keys::F5, {.shift = true}}));
    program.SetVisible(false);
    EXPECT_TRUE(menu.userShortCut({keys::F5, {}}));
    program.SetVisible(true);
    minimal.SetEnabled(false);
    EXPECT_FALSE(menu.userShortCut({'M', {.alt = true, .ctrl = true}}));
    program.SetEnabled(false);
    EXPECT_FALSE(menu.userShortCut({keys::F5, {}}));
    // A click needs the item in sight as well.
    program.SetEnabled(true);
    update.userClick();
    minimal.SetEnabled(true);
    // Minimal is enabled again but still hidden, so this click adds nothing. The expected list
    // ends with the click on Update.
    minimal.userClick();

    EXPECT_EQ(clicked, (std::vector<std::string>{"update", "minimal", "update", "update"}));
}

// A key pressed on the form reaches the items of its pop-up menus too, by the same rules; the
// main menu is asked first where both have the key.
TEST_F(Menus, TheFormAsksItsMainMenuFirstThenItsPopUpMenus) {
    TPopupMenu tray{&form};
    TMenuItem trayUpdate{&form};
    TMenuItem trayMinimal{&form};
    TMenuItem trayQuit{&form};
    tray.Items().Add(trayUpdate);
    tray.Items().Add(trayMinimal);
    tray.Items().Add(trayQuit);
    trayUpdate.SetShortCut({keys::F5, {}});
    trayMinimal.SetShortCut({'M', {.alt = true, .ctrl = true}});
    trayQuit.SetShortCut({'Q', {.ctrl = true}});
    trayMinimal.SetVisible(false);
    trayUpdate.OnClick = [this](TObject*) { clicked.push_back("tray update"); };
    trayMinimal.OnClick = [this](TObject*) { clicked.push_back("tray minimal"); };
    trayQuit.OnClick = [this](TObject*) { clicked.push_back("tray quit"); };
    // Only the main menu is set on the form. The pop-up menu is tied to the form only by being
    // created with &form.
    form.SetMenu(&menu);

    // Each case disables one item for a single key press. F5 reaches the main Update. Ctrl+Q
    // exists only in the tray. With main Minimal or Program disabled, the key falls through to the
    // tray item. With the tray's Quit disabled, or on Shift+Ctrl+Q, no item handles the key.
    const struct {
        TMenuItem* disabled;
        TShortCut key;
        bool handled;
    } cases[] = {
        {nullptr, {keys::F5, {}}, true},
        {nullptr, {'Q', {.ctrl = true}}, true},
        {&minimal, {'M', {.alt = true, .ctrl = true}}, true},
        {&program, {keys::F5, {}}, true},
        {&trayQuit, {'Q', {.ctrl = true}}, false},
        {nullptr, {'Q', {.shift = true, .ctrl = true}}, false},
    };
    for (const auto& [disabled, key, handled] : cases) {
        if (disabled) disabled->SetEnabled(false);
        EXPECT_EQ(form.userShortCut(key), handled) << key.key;
        if (disabled) disabled->SetEnabled(true);
    }
    EXPECT_EQ(clicked,
              (std::vector<std::string>{"update", "tray quit", "tray minimal", "tray update"}));
}

// A peer factory walks what a form owns, in creation order.
TEST_F(Controls, AFormListsWhatItOwnsWhileItExists) {
    // Destroying the inner two removes them from the list; the remaining order is creation order.
    TLabel first{&form};
    {
        TLabel passing{&form};
        TTrayIcon tray{&form};
        EXPECT_EQ(form.Components(), (std::vector<TComponent*>{&first, &passing, &tray}));
    }
    EXPECT_EQ(form.Components(), std::vector<TComponent*>{&first});
    EXPECT_EQ(application.Components(), std::vector<TComponent*>{&form});
}

TEST_F(Controls, ATrayIconShowsIconsOfItsListAndReportsADoubleClick) {
    TImageList warm{&form, 42, 16, 16};
    TImageList frost{&form, 32, 16, 16};
    TTrayIcon tray{&form};
    auto peer = std::make_unique<headless::RecordingPeer>();
    const headless::RecordingPeer& seen = *peer;
    tray.setPeer(std::move(peer));
    int doubleClicks = 0;
    tray.OnDblClick = [&](TObject*) { ++doubleClicks; };

    tray.SetIcons(&warm);
    tray.SetIconIndex(12);
    tray.SetIcons(&frost);
    tray.SetIconIndex(12);
    tray.SetHint("Zorbit Praha (-12°C)");
    tray.userDblClick();

    // The four icon calls are expected to leave three Icon changes, followed by one Hint change.
    EXPECT_EQ(seen.changes, (std::vector<Property>{Property::Icon, Property::Icon, Property::Icon,
                                                   Property::Hint}));
    EXPECT_FALSE(warm.Contains(42));
    EXPECT_EQ(doubleClicks, 1);
}

// With two panels, index 1 reads back what was set, and index 2 throws std::out_of_range.
TEST_F(Controls, AWrongStatusPanelIsAnErrorNotACrash) {
    TStatusBar bar{&form};
    bar.AddPanel({"", 110});
    bar.AddPanel({"", 110});
    bar.SetPanelText(1, "16.12.2026 8:15:00");

    EXPECT_EQ(bar.PanelText(1), "16.12.2026 8:15:00");
    EXPECT_THROW(bar.SetPanelText(2, "Stahuji data z "), std::out_of_range);
}

// "200" satisfies the mask, so leaving succeeds. "5  " and "5" each refuse the exit, and each
// refusal shows one message box.
TEST_F(Controls, AMaskedEditRefusesToBeLeftUntilItsDigitsAreComplete) {
    TMaskEdit alpha{&form};
    alpha.SetEditMask("000;1; ");
    alpha.SetText("200");
    EXPECT_TRUE(alpha.userExit());

    alpha.userSetText("5  ");
    EXPECT_FALSE(alpha.userExit());
    alpha.userSetText("5");
    EXPECT_FALSE(alpha.userExit());

    ASSERT_EQ(backend.dialogs.shown().size(), 2u);
    EXPECT_EQ(backend.dialogs.shown()[0].text,
              "Invalid input value.  Use escape key to abandon changes");
}

// A 0..0 range clamps 1200 to 0. Shrinking the range to 0..300000 pulls 499999 down to the new
// maximum.
TEST_F(Controls, AProgressBarKeepsItsPositionWithinItsRange) {
    TProgressBar progress{&form};
    progress.SetRange(0, 0);
    progress.SetPosition(1200);
    EXPECT_EQ(progress.Position(), 0);
    progress.SetRange(0, 500000);
    progress.SetPosition(499999);
    EXPECT_EQ(progress.Position(), 499999);
    progress.SetRange(0, 300000);
    EXPECT_EQ(progress.Position(), 300000);
}

// Both styles lose their selection. Only the drop-down list also empties its text; the plain combo
// keeps the text of the item that was selected.
TEST_F(Controls, ClearingAComboBoxDropsTheSelectionAndOnlyAListLosesItsText) {
    TComboBox server{&form};
    TComboBox thermometers{&form};
    thermometers.SetStyle(TComboBoxStyle::DropDownList);
    for (TComboBox* box : {&server, &thermometers}) {
        box->AddItem("http://a/");
        box->SetItemIndex(0);
        box->ClearItems();
    }

    EXPECT_EQ(server.ItemIndex(), -1);
    EXPECT_EQ(server.Text(), "http://a/");
    EXPECT_EQ(thermometers.ItemIndex(), -1);
    EXPECT_EQ(thermometers.Text(), "");
}

}  // namespace
}  // namespace ui
