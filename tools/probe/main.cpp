// probe.exe: prints, as JSON, what another process's windows show, for the system tests.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/win32/wide_text.h"
#include "json_writer.h"
#include "message_box.h"
#include "report_json.h"
#include "shell_restart.h"
#include "top_level.h"
#include "window_query.h"
#include "window_tree.h"

namespace {

// Process exit codes: 0 when the thing asked for was found or done, 1 for bad arguments, 2 when it
// was not found or did not answer.
constexpr int kFound = 0;
constexpr int kUsage = 1;
constexpr int kNotFound = 2;
// The upper bound for --wait, in seconds.
constexpr double kLongestWait = 3600.0;
constexpr UINT kSendTimeoutMs = 10000;

constexpr char kUsageText[] =
    "usage: probe windows\n"
    "       probe tree <caption-prefix> [--wait SECONDS]\n"
    "       probe msgbox <caption> [--press <button-text>] [--wait SECONDS]\n"
    "       probe shell-restart <icon-owner-hwnd> <icon-id>\n"
    "       probe send <hwnd> <message> <wparam>\n";

struct Arguments {
    std::wstring command;
    std::vector<std::wstring> operands;
    double wait = 0.0;
    std::optional<std::wstring> press;
};

// Accepts only a whole finite number from 0 to kLongestWait: "1.5" gives 1.5, while "", "2s", "-1"
// or "inf" are rejected.
std::optional<double> parseSeconds(const std::wstring& text) {
    wchar_t* end = nullptr;
    double value = std::wcstod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > kLongestWait) {
        return std::nullopt;
    }
    return value;
}

// The number of positional operands each command needs. An unknown command gives nullopt, which
// never equals a count, so parse rejects it.
std::optional<std::size_t> operandCount(std::wstring_view command) {
    if (command == L"windows") return 0;
    if (command == L"tree" || command == L"msgbox") return 1;
    if (command == L"shell-restart") return 2;
    if (command == L"send") return 3;
    return std::nullopt;
}

// Whole numbers as the probe prints them: handles in hexadecimal with 0x, identifiers in decimal.
std::optional<std::uint64_t> parseNumber(const std::wstring& text) {
    wchar_t* end = nullptr;
    errno = 0;
    const unsigned long long value = std::wcstoull(text.c_str(), &end, 0);
    // Base 0 takes "0x1f" as hexadecimal and "31" as decimal. A leading '-' is refused because
    // wcstoull would negate it, and errno catches values beyond the range.
    if (text.empty() || text.front() == L'-' || end != text.c_str() + text.size() || errno != 0)
        return std::nullopt;
    return value;
}

std::optional<Arguments> parse(int argc, wchar_t** argv) {
    if (argc < 2) return std::nullopt;
    Arguments args;
    args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::wstring_view arg = argv[i];
        // Options may appear anywhere among the operands. A --wait or --press with no value after
        // it falls through to the "--" branch and fails.
        if (arg == L"--wait" && i + 1 < argc) {
            auto seconds = parseSeconds(argv[++i]);
            if (!seconds) return std::nullopt;
            args.wait = *seconds;
        } else if (arg == L"--press" && i + 1 < argc && args.command == L"msgbox") {
            args.press = argv[++i];
        } else if (arg.starts_with(L"--")) {
            return std::nullopt;
        } else {
            args.operands.emplace_back(arg);
        }
    }
    if (operandCount(args.command) != args.operands.size()) return std::nullopt;
    return args;
}

// Flushed after each line so that a reader of the pipe sees it without waiting for the probe to
// end.
void printLine(FILE* stream, const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

int listWindows() {
    std::vector<TopLevelSummary> windows;
    for (HWND window : topLevelWindows()) windows.push_back(summarize(window));
    JsonWriter json;
    writeWindowList(json, windows);
    printLine(stdout, json.text());
    return kFound;
}

int printTree(const std::wstring& prefix, double wait) {
    HWND window = waitForTopLevel(
        wait, [&prefix](HWND candidate) { return caption(candidate).starts_with(prefix); });
    if (window == nullptr) {
        printLine(stderr, "probe: no top-level window whose caption begins with \"" +
                              common::win32::utf8FromWide(prefix) + "\"");
        return kNotFound;
    }
    JsonWriter json;
    writeTree(json, collectTree(window));
    printLine(stdout, json.text());
    return kFound;
}

int handleMessageBox(const std::wstring& wanted, const std::optional<std::wstring>& buttonText,
                     double wait) {
    auto box = waitForMessageBox(wanted, wait);
    if (!box) {
        printLine(stderr, "probe: no message box captioned \"" +
                              common::win32::utf8FromWide(wanted) + "\"");
        return kNotFound;
    }
    // A button is looked up only when --press was given. closed is true only when that button
    // exists and pressing it succeeded.
    const MessageBoxButton* button = buttonText ? findButton(*box, *buttonText) : nullptr;
    bool closed = button != nullptr && press(*box, *button);
    JsonWriter json;
    // The box's JSON is printed even when the named button is missing; the exit code then reports
    // not found.
    writeMessageBox(json, *box, button, closed);
    printLine(stdout, json.text());
    if (buttonText && button == nullptr) {
        printLine(stderr, "probe: the box has no button \"" +
                              common::win32::utf8FromWide(*buttonText) + "\"");
        return kNotFound;
    }
    return kFound;
}

int restartShell(const std::wstring& ownerText, const std::wstring& iconIdText) {
    const auto owner = parseNumber(ownerText);
    const auto iconId = parseNumber(iconIdText);
    // The icon id must fit a UINT, so a larger number is a usage error and not silently truncated.
    if (!owner || !iconId || *iconId > UINT_MAX) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    if (!restartShellFor(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*owner)),
                         static_cast<UINT>(*iconId))) {
        printLine(stderr, "probe: the notification area holds no such icon");
        return kNotFound;
    }
    return kFound;
}

// What the system sends every top-level window (a session's end, a wake from sleep), sent to
// one; its answer printed as {"result": N}.
int sendToWindow(const std::vector<std::wstring>& operands) {
    const auto window = parseNumber(operands[0]);
    const auto message = parseNumber(operands[1]);
    const auto wParam = parseNumber(operands[2]);
    if (!window || !message || *message > UINT_MAX || !wParam) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    const HWND target = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*window));
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG returns at once from a hung window, and otherwise the call waits at most 10
    // s. lParam is always 0.
    if (!SendMessageTimeoutW(target, static_cast<UINT>(*message), static_cast<WPARAM>(*wParam), 0,
                             SMTO_ABORTIFHUNG, kSendTimeoutMs, &result)) {
        printLine(stderr, "probe: the window did not answer");
        return kNotFound;
    }
    printLine(stdout, "{\"result\": " + std::to_string(result) + "}");
    return kFound;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Bytes out exactly as written: UTF-8 must not pass through a text-mode newline filter.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Physical pixels, so bounds agree with screenshots and xdotool whatever the DPI setting.
    SetProcessDPIAware();

    auto args = parse(argc, argv);
    if (!args) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    if (args->command == L"windows") return listWindows();
    if (args->command == L"tree") return printTree(args->operands[0], args->wait);
    if (args->command == L"shell-restart")
        return restartShell(args->operands[0], args->operands[1]);
    if (args->command == L"send") return sendToWindow(args->operands);
    // Parse has already rejected unknown commands, so msgbox is the only case left here.
    return handleMessageBox(args->operands[0], args->press, args->wait);
}
