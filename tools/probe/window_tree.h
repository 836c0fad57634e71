// What a window and its descendants show: texts, states, items and values of common controls.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class CheckState { Unchecked, Checked, Grayed };

struct WindowNode {
    HWND hwnd{};
    std::wstring className;
    std::wstring text;
    // Only for ANSI windows: the W text went through the system's code page, these did not.
    std::optional<std::string> ansiBytes;
    bool visible = false;
    bool enabled = false;
    std::optional<CheckState> checked;
    // Screen coordinates at the top level, the parent's client coordinates below it.
    RECT bounds{};
    // Empty at the top level, where the slot holds a menu rather than an identifier.
    std::optional<LONG_PTR> id;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::optional<DWORD> processId;
    // Only for layered top-level windows; empty when the window sets no constant alpha.
    std::optional<BYTE> alpha;
    std::optional<std::vector<std::wstring>> items;
    std::optional<int> selected;
    std::optional<std::vector<std::wstring>> parts;
    std::optional<std::pair<int, int>> range;
    std::optional<int> position;
    std::vector<WindowNode> children;
};

WindowNode collectTree(HWND topLevel);
