#include "ui/win32/system_dialogs.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <algorithm>

#include "common/win32/wide_text.h"

namespace ui::win32 {
namespace {

bool offers(const TMsgDlgButtons& buttons, TMsgDlgBtn button) {
    return std::ranges::find(buttons, button) != buttons.end();
}

UINT buttonsOf(const TMsgDlgButtons& buttons) {
    const bool yesNo = offers(buttons, TMsgDlgBtn::Yes) || offers(buttons, TMsgDlgBtn::No);
    const bool cancel = offers(buttons, TMsgDlgBtn::Cancel);
    if (yesNo) return cancel ? MB_YESNOCANCEL : MB_YESNO;
    return cancel ? MB_OKCANCEL : MB_OK;
}

// The captions the class library gives its message dialogs in Czech.
std::string captionOf(TMsgDlgType type, const std::string& title) {
    switch (type) {
        case TMsgDlgType::Warning:
            return "Varování";
        case TMsgDlgType::Error:
            return "Chyba";
        case TMsgDlgType::Information:
            return "Informace";
        case TMsgDlgType::Confirmation:
            return "Potvrzení";
        case TMsgDlgType::Custom:
            break;
    }
    return title;
}

UINT iconOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::Warning:
            return MB_ICONWARNING;
        case TMsgDlgType::Error:
            return MB_ICONERROR;
        case TMsgDlgType::Information:
            return MB_ICONINFORMATION;
        case TMsgDlgType::Confirmation:
            return MB_ICONQUESTION;
        case TMsgDlgType::Custom:
            break;
    }
    return 0;
}

TModalResult resultOf(int answer) {
    switch (answer) {
        case IDOK:
            return TModalResult::OK;
        case IDCANCEL:
            return TModalResult::Cancel;
        case IDYES:
            return TModalResult::Yes;
        case IDNO:
            return TModalResult::No;
        default:
            return TModalResult::None;
    }
}

int messageBox(const std::string& text, const std::string& caption, UINT flags) {
    // The active form is the owner: it is disabled while the box is open.
    return MessageBoxW(GetActiveWindow(), common::win32::wideFromUtf8(text).c_str(),
                       common::win32::wideFromUtf8(caption).c_str(), flags | MB_TASKMODAL);
}

// "Text|*.ini|All|*.*" as the dialog wants it: parts ended by zeros, the list by one more.
std::wstring filterOf(const std::string& filter) {
    std::wstring parts = common::win32::wideFromUtf8(filter);
    std::ranges::replace(parts, L'|', L'\0');
    parts.append(2, L'\0');
    return parts;
}

}  // namespace

TModalResult showMessageBox(const MessageDialog& dialog, const std::string& title) {
    return resultOf(messageBox(dialog.text, captionOf(dialog.type, title),
                               buttonsOf(dialog.buttons) | iconOf(dialog.type)));
}

void showErrorBox(const std::string& message, const std::string& title) {
    messageBox(message, title, MB_OK | MB_ICONERROR);
}

std::optional<std::string> showOpenFileDialog(const OpenDialogRequest& request) {
    const std::wstring filter = filterOf(request.filter);
    const std::wstring extension = common::win32::wideFromUtf8(request.defaultExt);
    std::wstring file = common::win32::wideFromUtf8(request.fileName);
    file.resize(std::max<std::size_t>(file.size() + 1, MAX_PATH * 4), L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return common::win32::utf8FromWide(file.c_str());
}

}  // namespace ui::win32
