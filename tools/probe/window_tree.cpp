/*
 * Builds a WindowNode tree depth-first from a top-level window, one node per window in child
 * order. Each node gets its class, visibility, enabled state and styles. The top level adds its
 * summary caption, process id, screen bounds and constant alpha; a child adds its WM_GETTEXT text,
 * raw ANSI bytes, id and parent-relative bounds. readControl then fills class-specific fields
 * chosen by class name, with status bars and up-down controls answering into a RemoteBuffer inside
 * the target process.
 */
#include "window_tree.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "remote_buffer.h"
#include "top_level.h"
#include "window_query.h"

namespace {

// VirtualAllocEx hands out whole pages anyway; the spare room protects the target process if
// a part's text grows between reading its length and its text.
constexpr std::size_t kMinRemoteBytes = 64 * 1024;

DWORD longOf(HWND window, int index) {
    // Only the low 32 bits of the long are kept.
    return static_cast<DWORD>(GetWindowLongPtrW(window, index));
}

// With the default fallback, an unanswered CB_GETCURSEL or LB_GETCURSEL reads as -1, the same as
// no selection.
int intOf(std::optional<LRESULT> answer, int fallback = -1) {
    return answer ? static_cast<int>(*answer) : fallback;
}

std::optional<CheckState> checkStateOf(HWND window, DWORD style) {
    // Only the six check-box and radio types get a check state; push buttons and all other types
    // stay empty.
    switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            break;
        default:
            return std::nullopt;
    }
    // An unanswered BM_GETCHECK falls back to unchecked.
    switch (intOf(query(window, BM_GETCHECK), BST_UNCHECKED)) {
        case BST_CHECKED:
            return CheckState::Checked;
        case BST_INDETERMINATE:
            return CheckState::Grayed;
        default:
            return CheckState::Unchecked;
    }
}

struct ListMessages {
    UINT count, textLength, text, current;
};

std::vector<std::wstring> itemsOf(HWND window, const ListMessages& messages) {
    std::vector<std::wstring> items;
    // An unanswered count gives 0, and so an empty item list.
    int count = intOf(query(window, messages.count), 0);
    for (int i = 0; i < count; ++i) {
        items.push_back(
            itemText(window, messages.textLength, messages.text, static_cast<WPARAM>(i)));
    }
    return items;
}

void readList(WindowNode& node, const ListMessages& messages, bool holdsStrings) {
    // Owner-drawn lists without strings keep only their items' data, which is not text.
    if (holdsStrings) node.items = itemsOf(node.hwnd, messages);
    int current = intOf(query(node.hwnd, messages.current));
    // Any negative answer, whether an error or no selection, is stored as -1.
    node.selected = current < 0 ? -1 : current;
}

// SB_GETTEXTW writes through its pointer without marshalling, so the text lands in memory we
// reserve inside the status bar's own process and is read back from there.
std::vector<std::wstring> statusParts(HWND window) {
    int count = intOf(query(window, SB_GETPARTS), 0);
    std::vector<std::size_t> lengths;
    for (int i = 0; i < count; ++i) {
        lengths.push_back(
            LOWORD(intOf(query(window, SB_GETTEXTLENGTHW, static_cast<WPARAM>(i)), 0)));
    }
    std::size_t longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    // A longest part of 40 characters asks for 82 bytes, so the 64 KiB floor is used instead,
    // giving 32768 characters locally.
    auto buffer = RemoteBuffer::inProcessOf(
        window, std::max(kMinRemoteBytes, (longest + 1) * sizeof(wchar_t)));

    std::vector<std::wstring> parts;
    std::vector<wchar_t> local(buffer ? buffer->size() / sizeof(wchar_t) : 0);
    for (int i = 0; i < count; ++i) {
        std::wstring text;
        // An empty string is written first, so a part that writes nothing reads as empty rather
        // than as the previous part's text.
        auto answer = buffer && buffer->write(L"", sizeof(wchar_t))
                          ? query(window, SB_GETTEXTW, static_cast<WPARAM>(i), buffer->address())
                          : std::nullopt;
        if (answer) {
            // The answer's low word is the length, clamped to the local buffer, and one more
            // character is read for the terminator.
            std::size_t length = std::min<std::size_t>(LOWORD(*answer), local.size() - 1);
            if (buffer->read(local.data(), (length + 1) * sizeof(wchar_t))) {
                std::wstring_view read(local.data(), length);
                // The text stops at the first NUL within the read length.
                text = read.substr(0, read.find(L'\0'));
            }
        }
        parts.push_back(std::move(text));
    }
    return parts;
}

std::optional<std::pair<int, int>> upDownRange(HWND window) {
    auto buffer = RemoteBuffer::inProcessOf(window, 2 * sizeof(int));
    if (!buffer) return std::nullopt;
    auto low = static_cast<WPARAM>(buffer->address());
    // The low limit goes to the block's first int and the high limit to the second, both passed as
    // addresses inside the target process.
    auto high = buffer->address() + static_cast<LPARAM>(sizeof(int));
    int values[2] = {};
    if (!query(window, UDM_GETRANGE32, low, high) || !buffer->read(values, sizeof(values))) {
        return std::nullopt;
    }
    return std::pair{values[0], values[1]};
}

void readControl(WindowNode& node) {
    HWND window = node.hwnd;
    const std::wstring& cls = node.className;
    if (sameIgnoringCase(cls, WC_BUTTONW)) {
        node.checked = checkStateOf(window, node.style);
    } else if (sameIgnoringCase(cls, WC_COMBOBOXW)) {
        bool ownerDrawn = (node.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
        readList(node, {CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL},
                 !ownerDrawn || (node.style & CBS_HASSTRINGS) != 0);
    } else if (sameIgnoringCase(cls, WC_LISTBOXW) || sameIgnoringCase(cls, L"ComboLBox")) {
        bool ownerDrawn = (node.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
        readList(node, {LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL},
                 !ownerDrawn || (node.style & LBS_HASSTRINGS) != 0);
    } else if (sameIgnoringCase(cls, STATUSCLASSNAMEW)) {
        node.parts = statusParts(window);
    } else if (sameIgnoringCase(cls, PROGRESS_CLASSW)) {
        // PBM_GETRANGE answers the low limit when wParam is TRUE and the high limit when it is
        // FALSE.
        node.range = std::pair{intOf(query(window, PBM_GETRANGE, TRUE), 0),
                               intOf(query(window, PBM_GETRANGE, FALSE), 0)};
        node.position = intOf(query(window, PBM_GETPOS), 0);
    } else if (sameIgnoringCase(cls, UPDOWN_CLASSW)) {
        node.range = upDownRange(window);
        node.position = intOf(query(window, UDM_GETPOS32), 0);
    }
}

RECT relativeBounds(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    // Screen corners are mapped into the parent's client area: (300,200)-(380,225) under a client
    // origin at screen (250,150) becomes (50,50)-(130,75).
    MapWindowPoints(HWND_DESKTOP, parent, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

WindowNode collectNode(HWND window, HWND parent) {
    WindowNode node;
    node.hwnd = window;
    node.className = className(window);
    node.visible = IsWindowVisible(window) != FALSE;
    node.enabled = IsWindowEnabled(window) != FALSE;
    node.style = longOf(window, GWL_STYLE);
    node.exStyle = longOf(window, GWL_EXSTYLE);
    if (parent == nullptr) {
        TopLevelSummary summary = summarize(window);
        node.text = summary.caption;
        node.processId = summary.processId;
        GetWindowRect(window, &node.bounds);
        BYTE alpha = 0;
        DWORD flags = 0;
        if ((node.exStyle & WS_EX_LAYERED) != 0 &&
            GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA)) {
            node.alpha = alpha;
        }
    } else {
        node.text = controlText(window);
        if (!IsWindowUnicode(window)) node.ansiBytes = ansiText(window);
        node.id = GetWindowLongPtrW(window, GWLP_ID);
        node.bounds = relativeBounds(window, parent);
    }
    // readControl runs after className and style are filled in, since it chooses by both.
    readControl(node);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        node.children.push_back(collectNode(child, window));
    }
    return node;
}

}  // namespace

// A null parent marks the top level, where bounds stay in screen coordinates.
WindowNode collectTree(HWND topLevel) { return collectNode(topLevel, nullptr); }
