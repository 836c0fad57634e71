/*
 * Turns the probe's window lists, window trees and message boxes into JSON through JsonWriter, one
 * object per window or box. Handles and styles are written as hexadecimal strings, and an ANSI
 * window's raw bytes as lowercase hex digit pairs. A node's optional fields are either written as
 * null or left out entirely, depending on the key.
 */
#include "report_json.h"

#include <cstdio>
#include <string>

namespace {

std::string hex(std::uint64_t value, int width) {
    char buffer[32];
    // Width 0 adds no padding, so a handle of 0x1A2B gives "0x1A2B", while a style of 0x80 with
    // width 8 gives "0x00000080".
    std::snprintf(buffer, sizeof(buffer), "0x%0*llX", width,
                  static_cast<unsigned long long>(value));
    return buffer;
}

std::string hexBytes(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        // Each byte becomes two digits, high nibble first: byte 0x9A gives "9a".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::string handle(HWND window) { return hex(reinterpret_cast<std::uintptr_t>(window), 0); }

void writeStrings(JsonWriter& json, const std::vector<std::wstring>& texts) {
    json.beginArray();
    for (const std::wstring& text : texts) json.string(text);
    json.endArray();
}

const char* checkName(CheckState state) {
    switch (state) {
        case CheckState::Checked:
            return "checked";
        case CheckState::Grayed:
            return "grayed";
        case CheckState::Unchecked:
            // Unchecked falls through to the same answer as any value outside the enum.
            break;
    }
    return "unchecked";
}

}  // namespace

void writeWindowList(JsonWriter& json, const std::vector<TopLevelSummary>& windows) {
    json.beginArray();
    for (const TopLevelSummary& window : windows) {
        json.beginObject();
        json.key("hwnd").string(handle(window.hwnd));
        json.key("class").string(window.className);
        json.key("text").string(window.caption);
        json.key("visible").boolean(window.visible);
        json.key("pid").number(window.processId);
        json.endObject();
    }
    json.endArray();
}

void writeTree(JsonWriter& json, const WindowNode& node) {
    json.beginObject();
    json.key("hwnd").string(handle(node.hwnd));
    json.key("class").string(node.className);
    json.key("text").string(node.text);
    if (node.ansiBytes) json.key("ansi").string(hexBytes(*node.ansiBytes));
    json.key("visible").boolean(node.visible);
    json.key("enabled").boolean(node.enabled);
    // The "checked" and "id" keys are always present, and are null when the node has no value.
    json.key("checked");
    if (node.checked) {
        json.string(checkName(*node.checked));
    } else {
        json.null();
    }
    const RECT& r = node.bounds;
    json.key("bounds").beginArray();
    // Bounds become [left, top, width, height]: a RECT of 10,20,110,45 gives [10, 20, 100, 25].
    json.number(r.left).number(r.top).number(r.right - r.left).number(r.bottom - r.top);
    json.endArray();
    json.key("id");
    if (node.id) {
        json.number(*node.id);
    } else {
        json.null();
    }
    json.key("style").string(hex(node.style, 8));
    json.key("exstyle").string(hex(node.exStyle, 8));
    if (node.processId) json.key("pid").number(*node.processId);
    // Only a top-level node carries a process id, so "alpha" appears only for layered top-level
    // windows, and is null when no constant alpha was set.
    if (node.processId && (node.exStyle & WS_EX_LAYERED) != 0) {
        json.key("alpha");
        if (node.alpha) {
            json.number(*node.alpha);
        } else {
            json.null();
        }
    }
    if (node.items) {
        json.key("items");
        writeStrings(json, *node.items);
    }
    if (node.selected) json.key("selected").number(*node.selected);
    if (node.parts) {
        json.key("parts");
        writeStrings(json, *node.parts);
    }
    if (node.range) {
        json.key("range").beginArray().number(node.range->first).number(node.range->second);
        json.endArray();
    }
    if (node.position) json.key("position").number(*node.position);
    json.key("children").beginArray();
    // Children nest inside their parent's object in the order they were collected.
    for (const WindowNode& child : node.children) writeTree(json, child);
    json.endArray();
    json.endObject();
}

void writeMessageBox(JsonWriter& json, const MessageBoxInfo& box, const MessageBoxButton* pressed,
                     bool closed) {
    json.beginObject();
    json.key("caption").string(box.caption);
    json.key("text").string(box.text);
    json.key("buttons").beginArray();
    // Buttons are listed by text only; their handles and ids stay out of the report.
    for (const MessageBoxButton& button : box.buttons) json.string(button.text);
    json.endArray();
    json.key("icon").boolean(box.icon);
    // "pressed" and "closed" appear together, and only when a button was pressed.
    if (pressed != nullptr) {
        json.key("pressed").string(pressed->text);
        json.key("closed").boolean(closed);
    }
    json.endObject();
}
