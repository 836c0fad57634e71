#include "receiver_window.h"

#include <string_view>

namespace {

constexpr wchar_t kFrameClass[] = L"StubReceiverFrame";
// An ANSI class of our own rather than an EDIT: Wine's EDIT control under code page 1250
// refuses some bytes, while DefWindowProcA stores every byte unchanged.
constexpr char kSlotClass[] = "StubReceiverPocasi";
constexpr UINT_PTR kLifetimeTimer = 1;

// A busy monitor still answers other processes (its modal loops pump sent messages), so a
// second sender can read the control's text while the first waits for its delivery to end.
void answerSentMessagesFor(DWORD ms) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void registerClasses(HINSTANCE instance, WNDPROC frameProc, WNDPROC slotProc) {
    WNDCLASSW frame{};
    frame.lpfnWndProc = frameProc;
    frame.hInstance = instance;
    frame.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    frame.lpszClassName = kFrameClass;
    RegisterClassW(&frame);

    WNDCLASSA slot{};
    slot.lpfnWndProc = slotProc;
    slot.hInstance = instance;
    slot.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    slot.lpszClassName = kSlotClass;
    RegisterClassA(&slot);
}

}  // namespace

ReceiverWindow::ReceiverWindow(const StubOptions& options, DeliveryLog& log)
    : slot_{options.restingText, options.busyMs, log} {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClasses(instance, frameProc, slotProc);
    window_.reset(CreateWindowExW(0, kFrameClass, options.caption.c_str(), WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 320, 120, nullptr, nullptr,
                                  instance, nullptr));
    const std::string& first = options.firstText.value_or(options.restingText);
    CreateWindowExA(0, kSlotClass, first.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200,
                    24, window_.get(), nullptr, instance, &slot_);
    if (options.lifetimeMs) SetTimer(window_.get(), kLifetimeTimer, *options.lifetimeMs, nullptr);
    if (!options.hidden) ShowWindow(window_.get(), SW_SHOWNORMAL);
}

LRESULT CALLBACK ReceiverWindow::frameProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kLifetimeTimer) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ReceiverWindow::slotProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* slot = reinterpret_cast<Slot*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // The creation text arrives by WM_NCCREATE, not here, so a start that is not ready is
    // not taken for a delivery.
    if (message != WM_SETTEXT || slot == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);

    const LRESULT stored = DefWindowProcA(window, message, wParam, lParam);
    const char* text = reinterpret_cast<const char*>(lParam);
    const std::string_view received = text != nullptr ? text : "";
    if (received != slot->restingText) {
        slot->log.received(received);
        answerSentMessagesFor(slot->busyMs);
        DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(slot->restingText.c_str()));
    }
    return stored;
}
