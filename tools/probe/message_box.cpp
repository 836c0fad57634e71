/*
 * Finds a visible standard dialog by its exact caption and reads it as a message box: its caption,
 * the first non-icon static text, its visible buttons and whether an icon shows. waitForMessageBox
 * first waits for the window through waitForTopLevel, then rereads it every 50 ms for up to 2 s
 * until both text and buttons appear. findButton matches a button by its stripped text, and press
 * posts that button's command to the dialog and waits up to 5 s for the dialog to be destroyed or
 * hidden.
 */
#include "message_box.h"

#include "top_level.h"
#include "window_query.h"

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr DWORD kCloseTimeoutMs = 5000;
constexpr DWORD kPollMs = 50;
// A box shows before all its controls do: its text and buttons may come some moments later.
constexpr DWORD kSettleMs = 2000;

// Each '&' is dropped and the character after it is kept: "&Yes" gives "Yes" and "A && B" gives "A
// & B", while a lone '&' at the very end is dropped.
std::wstring withoutAccessKeys(std::wstring_view text) {
    std::wstring plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&&" stands for a literal ampersand.
        if (text[i] == L'&' && ++i == text.size()) break;
        plain += text[i];
    }
    return plain;
}

bool isIcon(HWND control) {
    auto type = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & SS_TYPEMASK;
    // A static that gives no answer to STM_GETICON counts as no icon.
    return type == SS_ICON && query(control, STM_GETICON).value_or(0) != 0;
}

MessageBoxInfo readMessageBox(HWND dialog) {
    MessageBoxInfo box;
    box.hwnd = dialog;
    box.caption = caption(dialog);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        std::wstring cls = className(child);
        if (sameIgnoringCase(cls, L"Button")) {
            box.buttons.push_back({child, static_cast<int>(GetWindowLongPtrW(child, GWLP_ID)),
                                   withoutAccessKeys(controlText(child))});
        } else if (sameIgnoringCase(cls, L"Static")) {
            if (isIcon(child)) {
                box.icon = true;
            } else if (box.text.empty()) {
                box.text = controlText(child);
            }
        }
    }
    return box;
}

}  // namespace

std::optional<MessageBoxInfo> waitForMessageBox(std::wstring_view wanted, double seconds) {
    HWND dialog = waitForTopLevel(seconds, [wanted](HWND window) {
        return IsWindowVisible(window) && className(window) == kDialogClass &&
               caption(window) == wanted;
    });
    if (dialog == nullptr) return std::nullopt;
    MessageBoxInfo box = readMessageBox(dialog);
    const ULONGLONG deadline = GetTickCount64() + kSettleMs;
    // When the 2 s run out, whatever was read last is returned, even with text or buttons still
    // empty.
    while ((box.text.empty() || box.buttons.empty()) && GetTickCount64() < deadline) {
        Sleep(kPollMs);
        box = readMessageBox(dialog);
    }
    return box;
}

const MessageBoxButton* findButton(const MessageBoxInfo& box, std::wstring_view text) {
    std::wstring wanted = withoutAccessKeys(text);
    for (const MessageBoxButton& button : box.buttons) {
        if (sameIgnoringCase(button.text, wanted)) return &button;
    }
    return nullptr;
}

bool press(const MessageBoxInfo& box, const MessageBoxButton& button) {
    // The command the button itself would send; unlike BM_CLICK it needs no mouse capture or
    // focus, which a window in the background may not get.
    PostMessageW(box.hwnd, WM_COMMAND, MAKEWPARAM(button.id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button.hwnd));
    const ULONGLONG deadline = GetTickCount64() + kCloseTimeoutMs;
    while (IsWindow(box.hwnd) && IsWindowVisible(box.hwnd)) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(kPollMs);
    }
    return true;
}
