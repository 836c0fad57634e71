/*
 * Turns wmain's arguments into StubOptions, starting from the struct's defaults. Every option
 * except --hidden takes the next argument as its value. Whole numbers are checked against an upper
 * bound, and the two control texts are converted to the ANSI code page. Any unknown name, missing
 * value or bad number makes the whole parse fail, and main then exits with 1.
 */
#include "options.h"

#include <cwchar>
#include <string_view>

namespace {

// Accepts only decimal digits with nothing after them. "250" gives 250, while "", "-5", "12ms" and
// anything above largest give nullopt. The '-' test is there because wcstoull takes a leading
// minus sign rather than refusing it.
std::optional<UINT> parseWhole(const wchar_t* text, unsigned long long largest) {
    wchar_t* end = nullptr;
    const unsigned long long value = std::wcstoull(text, &end, 10);
    if (*text == L'\0' || *text == L'-' || *end != L'\0' || value > largest) return std::nullopt;
    return static_cast<UINT>(value);
}

std::string ansiFromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // Measures first with a null buffer, then converts into a string of exactly that size. The
    // explicit input length means no terminator is counted in either call.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

}  // namespace

std::optional<StubOptions> parseOptions(int argc, wchar_t** argv) {
    constexpr unsigned long long kLongestBusyMs = 3'600'000;
    constexpr unsigned long long kLongestLifetimeSeconds = 86'400;
    StubOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view name = argv[i];
        if (name == L"--hidden") {
            options.hidden = true;
            continue;
        }
        // A name that takes a value but is the last argument has nothing to read, so the parse
        // fails instead of reading past argv.
        if (i + 1 == argc) return std::nullopt;
        const wchar_t* value = argv[++i];
        if (name == L"--caption") {
            options.caption = value;
        } else if (name == L"--control-text") {
            options.restingText = ansiFromWide(value);
        } else if (name == L"--control-first-text") {
            options.firstText = ansiFromWide(value);
        } else if (name == L"--log") {
            options.logPath = value;
        } else if (name == L"--busy") {
            auto ms = parseWhole(value, kLongestBusyMs);
            if (!ms) return std::nullopt;
            options.busyMs = *ms;
        } else if (name == L"--lifetime") {
            auto seconds = parseWhole(value, kLongestLifetimeSeconds);
            if (!seconds) return std::nullopt;
            // The bound of 86 400 seconds keeps the product, at most 86 400 000 ms, within UINT.
            options.lifetimeMs = *seconds * 1000U;
        } else {
            return std::nullopt;
        }
    }
    return options;
}
