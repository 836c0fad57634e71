// A top-level window: caption, menu, border and translucency, and the show, paint and
// close events.
#pragma once

#include <string>

#include "common/window_handle.h"
#include "ui/application.h"
#include "ui/control.h"

namespace ui {

class TMainMenu;

enum class TFormBorderStyle { Sizeable, Dialog, ToolWindow, None };
enum class TFormStyle { Normal, StayOnTop };

class TForm : public TControl {
public:
    explicit TForm(TApplication& application);

    // The headless form has no frame, so its client area is its whole size until a peer
    // reports the real frame through userResize.
    int ClientWidth() const { return clientWidth(); }
    int ClientHeight() const { return clientHeight(); }
    void SetClientSize(int width, int height);

    // The window that shows the form, as the system services take it; None while the form
    // has no peer.
    common::WindowHandle Handle() const;

    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool on);
    unsigned char AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(unsigned char value);

    TNotifyEvent OnShow;
    TNotifyEvent OnPaint;
    // Asked before every close; a handler that throws keeps the form open.
    TCloseQueryEvent OnCloseQuery;

    void Show();
    // Also what the close box does. Closing the main form ends the application.
    void Close();
    TModalResult ShowModal();

    // From the platform: the window needs painting; the user moved or sized the window.
    void platformPaint();
    void userResize(int left, int top, int width, int height, int clientWidth, int clientHeight);
    // The user pressed a key combination while the form had the keyboard: the item with that
    // shortcut is clicked by its menu's rules, the main menu's before its pop-up menus', in
    // the order they were made. False when no menu has it.
    bool userShortCut(TShortCut shortCut);

protected:
    int clientWidth() const override { return Width() - frameWidth_; }
    int clientHeight() const override { return Height() - frameHeight_; }

private:
    TMainMenu* menu_ = nullptr;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::Sizeable;
    TFormStyle formStyle_ = TFormStyle::Normal;
    bool alphaBlend_ = false;
    unsigned char alphaBlendValue_ = 255;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};

}  // namespace ui
