// What the controls need from the platform besides their peers: timers, modal dialogs and
// the standard error box. Windows gives the real ones; tests give the headless back-end.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ui {

class TForm;
class TTimer;

enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };
enum class TMsgDlgBtn { Yes, No, OK, Cancel };
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;
enum class TModalResult { None, OK, Cancel, Yes, No };

struct MessageDialog {
    std::string text;
    TMsgDlgType type = TMsgDlgType::Custom;
    TMsgDlgButtons buttons;
};

struct OpenDialogRequest {
    std::string filter;      // "Description|pattern|Description|pattern"
    std::string defaultExt;  // added to a typed name without an extension
    std::string fileName;    // proposed at the start
};

class Backend {
public:
    virtual ~Backend() = default;

    // Called whenever a timer's Enabled or Interval really changes: an enabled timer with a
    // non-zero interval is due one full interval from now; any other is stopped.
    virtual void timerChanged(TTimer& timer) = 0;
    virtual void timerDestroyed(TTimer& timer) = 0;

    // Modal: like the platform's own boxes they keep the message loop running, so timers and
    // other events are handled before they return.
    virtual TModalResult showMessageDialog(const MessageDialog& dialog) = 0;
    // The full path chosen, or nothing when the user cancelled.
    virtual std::optional<std::string> showOpenDialog(const OpenDialogRequest& request) = 0;
    virtual TModalResult showModalForm(TForm& form) = 0;
    // The application's standard error box, with its OK button only.
    virtual void showException(const std::string& message) = 0;
};

}  // namespace ui
