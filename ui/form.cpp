#include "ui/form.h"

#include <utility>

#include "ui/menus.h"

namespace ui {

TForm::TForm(TApplication& application) : TControl(&application) {
    SetVisible(false);
    application.formCreated(*this);
}

common::WindowHandle TForm::Handle() const {
    return peer() ? peer()->window() : common::WindowHandle::None;
}

void TForm::SetClientSize(int width, int height) {
    SetBounds(Left(), Top(), width + frameWidth_, height + frameHeight_);
}

void TForm::SetMenu(TMainMenu* menu) { update(menu_, menu, Property::Window); }
void TForm::SetBorderStyle(TFormBorderStyle style) {
    update(borderStyle_, style, Property::Window);
}
void TForm::SetFormStyle(TFormStyle style) { update(formStyle_, style, Property::Window); }
void TForm::SetAlphaBlend(bool on) { update(alphaBlend_, on, Property::Window); }
void TForm::SetAlphaBlendValue(unsigned char value) {
    update(alphaBlendValue_, value, Property::Window);
}

// The show handler runs before the window appears, as in the class library: the system paints
// a window the moment it is shown, and that first paint must already see what the handler set
// up (the stored settings, say).
void TForm::Show() {
    if (Visible()) return;
    setVisibleState(true);
    fire(OnShow, this);
    visibilityChanged();
}

void TForm::Close() {
    bool canClose = true;
    if (!fire(OnCloseQuery, this, canClose) || !canClose) return;
    SetVisible(false);
    if (application().MainForm() == this) application().Terminate();
}

TModalResult TForm::ShowModal() {
    return application().showModally(
        [this] { return application().backend().showModalForm(*this); });
}

void TForm::platformPaint() { fire(OnPaint, this); }

// The main menu has the first say, so a key that both menus give (the tray's copy of a command,
// or another command) does what the menu bar shows beside it.
bool TForm::userShortCut(TShortCut shortCut) {
    if (menu_ && menu_->userShortCut(shortCut)) return true;
    for (TComponent* component : Components())
        if (auto* popup = dynamic_cast<TPopupMenu*>(component);
            popup && popup->userShortCut(shortCut))
            return true;
    return false;
}

void TForm::userResize(int left, int top, int width, int height, int clientWidth,
                       int clientHeight) {
    if (!acceptsUserInput()) return;
    frameWidth_ = width - clientWidth;
    frameHeight_ = height - clientHeight;
    place(left, top, width, height, ChangeOrigin::User);
    realign();  // the client area may have changed inside an unchanged outer size
}

}  // namespace ui
