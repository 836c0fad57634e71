// The system and the user of the event-order table on the Windows peers: real window
// messages sent to the controls' windows, and real time passing in the message loop.
#pragma once

#include <windows.h>

#include "ui/contract/event_contract.h"

class Win32Driver final : public ui::contract::Driver {
public:
    void let(unsigned milliseconds) override;
    bool onScreen(const ui::TControl& control) override;
    void clickCheckBox(ui::TCheckBox& box) override;
    void type(ui::TEdit& edit, const std::string& text) override;
    void pickItem(ui::TComboBox& combo, char initial) override;
    void focus(ui::TControl& control) override;
    void minimizeWindow(ui::TForm& form) override;
    void restoreWindow(ui::TForm& form) override;
    void pressCloseBox(ui::TForm& form) override;
    void endSession(ui::TForm& form) override;
    void wake(ui::TForm& form) override;
    void answerNextBoxAfter(unsigned milliseconds) override;
};
