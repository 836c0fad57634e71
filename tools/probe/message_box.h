// Message boxes of another process: what they say and which buttons they offer, and pressing one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MessageBoxButton {
    HWND hwnd{};
    int id = 0;
    // Without the '&' that marks the access key, as the user reads it.
    std::wstring text;
};

struct MessageBoxInfo {
    HWND hwnd{};
    std::wstring caption;
    std::wstring text;
    std::vector<MessageBoxButton> buttons;
    bool icon = false;
};

// Only a visible box counts: until it is shown its controls may not be filled in yet.
std::optional<MessageBoxInfo> waitForMessageBox(std::wstring_view caption, double seconds);

// Case is ignored, as are access-key marks on either side.
const MessageBoxButton* findButton(const MessageBoxInfo& box, std::wstring_view text);

// Returns whether the box went away within a few seconds of the press.
bool press(const MessageBoxInfo& box, const MessageBoxButton& button);
