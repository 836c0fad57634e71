// The native counterpart of a component: mirrors its state on screen and reports user input.
#pragma once

#include "common/window_handle.h"

namespace ui {

// Which part of a component's state code has just changed; the peer reads the new value
// through the component's getters.
enum class Property {
    Bounds,
    Visible,
    Enabled,
    Hint,
    Cursor,
    Appearance,  // font, colours, bevels, alignment, word wrap, flat look
    Text,        // edits and combo boxes
    Style,       // combo box kind
    Caption,     // labels, buttons, group boxes, panels, check boxes, menu items, forms
    MaxLength,
    EditMask,
    Items,  // the list of a combo box, the sub-items of a menu item
    ItemIndex,
    State,  // check box state, menu item check mark
    Range,  // minimum and maximum of an up-down or a progress bar
    Position,
    Panels,  // status bar panels: count, widths or texts
    Picture,
    Angles,
    Icon,  // tray icon list or index
    ShortCut,
    Default,
    RightJustify,
    Window,  // form border, style, alpha blending
    Minimized,
    TaskbarButton,
    Title,
    Terminated,
    Navigation,  // a browser's request to navigate or reload
    Scale,       // the screen's scaling: everything sized from the design is laid out again
};

// Contract: a peer reports only the user's input, through the component's user... methods,
// and never while it is applying changed(). The component ignores such echoes anyway, so a
// programmatic change can never come back as a second event.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void changed(Property property) = 0;
    // The native window that shows the component; None for a peer without one.
    virtual common::WindowHandle window() const { return common::WindowHandle::None; }
};

}  // namespace ui
