#include "ui/win32/peer_factory.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/display.h"
#include "ui/menus.h"
#include "ui/status_bar.h"
#include "ui/tray_icon.h"
#include "ui/up_down.h"
#include "ui/web_browser.h"
#include "ui/win32/application_peer.h"
#include "ui/win32/button_peers.h"
#include "ui/win32/combo_box_peer.h"
#include "ui/win32/edit_peer.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/label_peer.h"
#include "ui/win32/menu_peer.h"
#include "ui/win32/panel_peers.h"
#include "ui/win32/pie_peer.h"
#include "ui/win32/receiver_peer.h"
#include "ui/win32/status_bar_peers.h"
#include "ui/win32/tray_icon_peer.h"
#include "ui/win32/up_down_peer.h"
#include "ui/win32/web_browser_peer.h"

namespace ui::win32 {
namespace {

void initCommonControls() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                                          ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)done;
}

template <typename Peer, typename Control, typename... Extra>
bool give(TComponent& component, Extra&&... extra) {
    auto* control = dynamic_cast<Control*>(&component);
    if (!control) return false;
    component.setPeer(std::make_unique<Peer>(*control, std::forward<Extra>(extra)...));
    return true;
}

bool isReceiver(const TEdit& edit, const PeerOptions& options) {
    return std::ranges::find(options.receivers, &edit) != options.receivers.end();
}

void attachControl(TControl& control, const PeerOptions& options) {
    if (control.peer()) return;
    if (TControl* parent = control.Parent(); parent && !parent->peer())
        attachControl(*parent, options);
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        if (isReceiver(*edit, options)) {
            control.setPeer(std::make_unique<ReceiverPeer>(*edit));
        } else {
            control.setPeer(std::make_unique<EditPeer>(*edit));
        }
        return;
    }
    give<CheckBoxPeer, TCheckBox>(control) || give<ButtonPeer, TButton>(control) ||
        give<ButtonPeer, TSpeedButton>(control, options.pictures) ||
        give<ComboBoxPeer, TComboBox>(control) || give<LabelPeer, TLabel>(control) ||
        give<PanelPeer, TPanel>(control) || give<GroupBoxPeer, TGroupBox>(control) ||
        give<StatusBarPeer, TStatusBar>(control) || give<ProgressBarPeer, TProgressBar>(control) ||
        give<UpDownPeer, TUpDown>(control) || give<PiePeer, TPie>(control) ||
        give<PaintBoxPeer, TPaintBox>(control) ||
        give<ImagePeer, TImage>(control, options.pictures) ||
        give<WebBrowserPeer, TCppWebBrowser>(control);
}

}  // namespace

void attachPeer(TApplication& application, Win32Backend& backend) {
    application.setPeer(std::make_unique<ApplicationPeer>(application, backend));
}

void attachPeers(TForm& form, const PeerOptions& options) {
    initCommonControls();
    // The form shows its menu bar as soon as it has a window.
    for (TComponent* component : form.Components()) {
        if (component->peer()) continue;
        if (auto* bar = dynamic_cast<TMainMenu*>(component)) {
            bar->setPeer(std::make_unique<MenuPeer>(*bar, MenuPeer::Kind::Bar));
        } else if (auto* popup = dynamic_cast<TPopupMenu*>(component)) {
            popup->setPeer(std::make_unique<MenuPeer>(*popup, MenuPeer::Kind::Popup));
        }
    }
    form.setPeer(std::make_unique<FormPeer>(form));
    for (TComponent* component : form.Components()) {
        if (auto* control = dynamic_cast<TControl*>(component); control && control->Parent()) {
            attachControl(*control, options);
        } else if (!component->peer()) {
            give<TrayIconPeer, TTrayIcon>(*component, options.icons);
        }
    }
}

}  // namespace ui::win32
