#include "ui/win32/fonts.h"

#include <algorithm>

#include "common/win32/wide_text.h"
#include "ui/win32/dpi.h"

namespace ui::win32 {

UniqueFont createFont(const TFont& font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    // The system's font is sized for its own DPI.
    face.lfHeight = MulDiv(face.lfHeight, layoutDpi(), systemDpi());
    if (!font.name.empty()) {
        const std::wstring name = common::win32::wideFromUtf8(font.name);
        const std::size_t length = std::min(name.size(), std::size(face.lfFaceName) - 1);
        std::copy_n(name.c_str(), length, face.lfFaceName);
        face.lfFaceName[length] = L'\0';
    }
    if (font.height > 0) face.lfHeight = -scaleForDpi(font.height);
    if (font.bold) face.lfWeight = FW_BOLD;
    return UniqueFont(CreateFontIndirectW(&face));
}

COLORREF colorOr(TColor color, int systemColor) {
    return color == clDefault ? GetSysColor(systemColor) : static_cast<COLORREF>(color);
}

}  // namespace ui::win32
