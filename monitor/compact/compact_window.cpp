// The compact window: a small translucent tool window that shows only the readings panel,
// shrunk on request to the bare panel, and opaque for a while when the mouse passes over it.
#include "monitor/Unit1.h"

namespace monitor {
namespace {

constexpr int kNormalWidth = 459;
constexpr int kNormalHeight = 465;
constexpr int kReadingsPanelNormalLeft = 267;
constexpr int kCompactWidth = 182;
constexpr int kCompactHeight = 125;
constexpr int kMinimalHeight = 82;
// The minimal window keeps the compact one's bottom edge, where the user placed it.
constexpr int kMinimalDrop = kCompactHeight - kMinimalHeight;
constexpr unsigned char kOpaque = 255;
constexpr int kOpaqueTicks = 10;

}  // namespace

void TMain::TinyZorbit1Click(ui::TObject*) {
    if (compactMode()) {
        leaveCompactMode();
    } else {
        enterCompactMode();
    }
}

void TMain::enterCompactMode() {
    Panel2.SetLeft(0);
    GroupBox2.SetVisible(false);
    SetBounds(Left(), Top(), kCompactWidth, kCompactHeight);
    SetBorderStyle(ui::TFormBorderStyle::ToolWindow);
    offerMinimalSize(true);
    TinyZorbit1.SetChecked(true);
    if (compactOnTop()) SetFormStyle(ui::TFormStyle::StayOnTop);
    SetAlphaBlend(true);
    applyTranslucency();
}

void TMain::leaveCompactMode() {
    // Otherwise the normal window would come back without its menus, and with the minimal
    // size checked in a tray item the user cannot see.
    if (minimalSize()) Minimlnvelikost1Click(this);
    SetFormStyle(ui::TFormStyle::Normal);
    SetBorderStyle(ui::TFormBorderStyle::Sizeable);
    offerMinimalSize(false);
    SetAlphaBlend(false);
    Panel2.SetLeft(kReadingsPanelNormalLeft);
    GroupBox2.SetVisible(true);
    SetBounds(Left(), Top(), kNormalWidth, kNormalHeight);
    TinyZorbit1.SetChecked(false);
}

void TMain::offerMinimalSize(bool offered) {
    Minimlnvelikost1.SetVisible(offered);
    // A hidden item keeps its shortcut; the normal window has no minimal size to switch to.
    Minimlnvelikost1.SetEnabled(offered);
}

void TMain::Minimlnvelikost1Click(ui::TObject*) {
    const bool minimal = !minimalSize();
    Program1.SetVisible(!minimal);
    Npovda1.SetVisible(!minimal);
    Minimlnvelikost1.SetChecked(minimal);
    SetBounds(Left(), minimal ? Top() + kMinimalDrop : Top() - kMinimalDrop, Width(),
              minimal ? kMinimalHeight : kCompactHeight);
    SetBorderStyle(minimal ? ui::TFormBorderStyle::None : ui::TFormBorderStyle::ToolWindow);
}

void TMain::PaintBox1MouseMove(ui::TObject*, ui::TShiftState, int, int) {
    // The user who unchecked the option wants the window to stay translucent even under the
    // mouse; an opaque window has nothing to reveal.
    if (!opaqueOnHover() || !AlphaBlend()) return;
    SetAlphaBlendValue(kOpaque);
    mouseOverTick = tickCount;
}

void TMain::restoreTranslucency() {
    if (tickCount == mouseOverTick + kOpaqueTicks) applyTranslucency();
}

void TMain::applyTranslucency() {
    // A value past 255 wraps, as the form's byte-sized translucency takes it. A text that is
    // no number reaches the error box.
    SetAlphaBlendValue(translucency());
}

}  // namespace monitor
