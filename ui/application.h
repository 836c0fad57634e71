// The application: its title and taskbar button, minimising and restoring, the main form,
// message dialogs and the standard error box, all through the back-end.
#pragma once

#include <string>

#include "common/scope_guard.h"
#include "ui/backend.h"
#include "ui/component.h"

namespace ui {

class TForm;

class TApplication : public TComponent {
public:
    // The back-end outlives the application and everything on it.
    explicit TApplication(Backend& backend);

    Backend& backend() const { return backend_; }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);

    // The first form created; closing it ends the application.
    TForm* MainForm() const { return mainForm_; }
    void Terminate();
    bool Terminated() const { return terminated_; }

    // By code: the peer follows and the event fires, once per real change.
    void Minimize();
    void Restore();
    bool Minimized() const { return minimized_; }
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    // The user did it on screen: the same events, nothing sent back to the peer.
    void userMinimize();
    void userRestore();

    // The system's news for the whole program: the user's session ends (log-off, shutdown),
    // after which the process may be ended without its closing path; the computer woke
    // from sleep.
    TNotifyEvent OnEndSession;
    TNotifyEvent OnResume;
    void systemEndSession();
    void systemResume();

    // Restoring shows the button again: a restored window always has one.
    bool TaskbarButtonVisible() const { return taskbarButtonVisible_; }
    void SetTaskbarButtonVisible(bool visible);

    TModalResult MessageDlg(const std::string& text, TMsgDlgType type,
                            const TMsgDlgButtons& buttons) const;
    void ShowMessage(const std::string& text) const;
    void ShowException(const std::string& message) const;

    // True while a box, dialog or form of the program is open modally. The message loop runs
    // inside it, so a timer may tick in the middle of the handler that opened it.
    bool ModalOpen() const { return openModals_ > 0; }
    // Every modal box, dialog and form is shown through this, so that ModalOpen knows.
    template <typename Show>
    auto showModally(Show show) const {
        ++openModals_;
        const common::ScopeGuard closed([this] { --openModals_; });
        return show();
    }

private:
    friend class TForm;
    void formCreated(TForm& form);
    void setMinimized(bool minimized, ChangeOrigin origin);

    Backend& backend_;
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool minimized_ = false;
    bool taskbarButtonVisible_ = true;
    mutable int openModals_ = 0;
};

}  // namespace ui
