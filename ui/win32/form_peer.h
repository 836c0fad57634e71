// A form as a top-level window: caption, border, menu bar, stay-on-top and translucency;
// the close box, painting, moving and sizing, minimising, the menu's shortcuts, and the
// dialog manager's default button and moves between controls.
#pragma once

#include <optional>

#include "ui/form.h"
#include "ui/win32/container_peer.h"
#include "ui/win32/tooltips.h"

namespace ui::win32 {

class FormPeer final : public ContainerPeer {
public:
    // The window starts hidden, its client area of the form's client size centred on the
    // screen; the layer learns the frame at once.
    explicit FormPeer(TForm& form);
    ~FormPeer() override;

    // A key pressed in one of our forms that is the shortcut of a menu item of that form: the
    // item is clicked and the key goes no further.
    static bool deliverShortCut(const MSG& message);
    // The window of the form of ours that the window lies in, or null.
    static HWND formWindowOf(HWND window);

    Tooltips& tooltips() { return *tooltips_; }

private:
    std::optional<LRESULT> message(UINT message, WPARAM wParam, LPARAM lParam) override;
    void painted() override;
    void menuCommand(WORD id) override;
    void apply(Property property) override;

    void applyWindow();
    // The window's place and size, told to the layer now, or soon when the change came from
    // the layer itself (its echo would be ignored).
    void reportBounds();
    void sized(WPARAM kind);
    void rescale(int dpi, const RECT& suggested);
    // The dialog manager's questions: which button Enter presses, and where an arrow key
    // moves the focus.
    LRESULT defaultButtonId() const;
    void moveFocusWithinGroup(HWND target) const;
    bool isMainForm() const;

    TForm& form_;
    std::optional<Tooltips> tooltips_;
};

}  // namespace ui::win32
