#include "monitor/win32/temperature_icons.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "monitor/artwork/artwork_rules.h"
#include "ui/win32/pixel_bitmap.h"

namespace monitor::win32 {
namespace {

using artwork::Box;
using artwork::kStaleColour;
using artwork::Rgb;
using artwork::temperatureColour;
using artwork::trayIconDegrees;
using artwork::trayIconText;

using ui::win32::PixelBitmap;
using ui::win32::Selection;
using ui::win32::UniqueBitmap;
using ui::win32::UniqueBrush;
using ui::win32::UniqueDc;
using ui::win32::UniqueFont;
using ui::win32::UniqueIcon;
using ui::win32::UniqueRegion;

constexpr wchar_t kFace[] = L"Tahoma";
constexpr COLORREF kDigits = RGB(255, 255, 255);

// Pixels to draw on, with a device context to draw into them through GDI.
struct Canvas : PixelBitmap {
    Canvas(int width_, int height_)
        : PixelBitmap(width_, height_), dc(CreateCompatibleDC(nullptr)) {}
    UniqueDc dc;
};

// --- small icons: digits drawn pixel by pixel --------------------------------------------

// Below this size a font's digits, squeezed three to a 16-pixel square, blur; these bold
// digits stay sharp. Five pixels wide where a minus sign and two digits share the width, six
// where there is room.
constexpr int kPixelFontBelow = 20;
constexpr int kGlyphHeight = 11;
constexpr int kNarrowGlyph = 5;
constexpr int kWideGlyph = 6;

// Each row holds the digits 0 to 9 side by side, a space between them.
constexpr const char* kNarrowDigits[kGlyphHeight] = {
    ".###. ..##. .###. .###. ...## ##### .###. ##### .###. .###.",
    "##.## .###. ##.## ##.## ..### ##... ##.## ...## ##.## ##.##",
    "##.## ####. ...## ...## ..### ##... ##... ...## ##.## ##.##",
    "##.## ..##. ...## ...## .#### ##... ##... ...## ##.## ##.##",
    "##.## ..##. ..##. ..##. .#.## ####. ####. ..##. .###. ##.##",
    "##.## ..##. ..##. ..### ##.## ...## ##.## ..##. ##.## .####",
    "##.## ..##. .##.. ...## ##.## ...## ##.## ..##. ##.## ...##",
    "##.## ..##. .##.. ...## ##### ...## ##.## .##.. ##.## ...##",
    "##.## ..##. ##... ...## ...## ...## ##.## .##.. ##.## ##.##",
    "##.## ..##. ##... ##.## ...## ##.## ##.## .##.. ##.## ##.##",
    ".###. ..##. ##### .###. ...## .###. .###. .##.. .###. .###.",
};
constexpr const char* kWideDigits[kGlyphHeight] = {
    ".####. ...##. .####. .####. ....## ###### .####. ###### .####. .####.",
    "##..## ..###. ##..## ##..## ...### ##.... ##..## ....## ##..## ##..##",
    "##..## .####. ....## ....## ..#### ##.... ##.... ....## ##..## ##..##",
    "##..## ##.##. ....## ....## ..#### ##.... ##.... ....## ##..## ##..##",
    "##..## ...##. ...##. ..###. .##.## #####. #####. ...##. .####. ##..##",
    "##..## ...##. ..##.. ...### .##.## ....## ##..## ...##. ##..## .#####",
    "##..## ...##. .##... ....## ##..## ....## ##..## ..##.. ##..## ....##",
    "##..## ...##. .##... ....## ###### ....## ##..## ..##.. ##..## ....##",
    "##..## ...##. ##.... ....## ....## ....## ##..## ..##.. ##..## ##..##",
    "##..## ...##. ##.... ##..## ....## ##..## ##..## .##... ##..## ##..##",
    ".####. ...##. ###### .####. ....## .####. .####. .##... .####. .####.",
};
constexpr int kMinusWidth = 3;
constexpr int kMinusTop = 5, kMinusBottom = 7;  // rows of the glyphs' height

void drawPixelDigits(HDC dc, bool minus, const std::wstring& digits, int size, HBRUSH brush) {
    const bool narrow = minus && digits.size() > 1;
    const int glyph = narrow ? kNarrowGlyph : kWideGlyph;
    const int total =
        (minus ? kMinusWidth + 1 : 0) + static_cast<int>(digits.size()) * (glyph + 1) - 1;
    // A minus sign and two digits leave one column: the sign has the edge, not a digit.
    int x = (size - total) / 2;
    const int top = (size - kGlyphHeight + 1) / 2;
    if (minus) {
        RECT sign{x, top + kMinusTop, x + kMinusWidth, top + kMinusBottom};
        FillRect(dc, &sign, brush);
        x += kMinusWidth + 1;
    }
    for (const wchar_t digit : digits) {
        if (digit < L'0' || digit > L'9') continue;
        const char* const* rows = narrow ? kNarrowDigits : kWideDigits;
        const int first = (digit - L'0') * (glyph + 1);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < glyph; ++column)
                if (rows[row][first + column] == '#') {
                    RECT dot{x + column, top + row, x + column + 1, top + row + 1};
                    FillRect(dc, &dot, brush);
                }
        x += glyph + 1;
    }
}

// --- larger icons: a bold font -----------------------------------------------------------

UniqueFont digitFont(int height, int width) {
    return UniqueFont(CreateFontW(-height, width, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, kFace));
}

// Where text drawn at (0, 0) with the font leaves ink.
Box measureInk(HFONT font, const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    SIZE extent{};
    {
        const UniqueDc dc(CreateCompatibleDC(nullptr));
        const Selection selected(dc.get(), font);
        GetTextExtentPoint32W(dc.get(), text.c_str(), length, &extent);
    }
    // Room for overhangs on every side.
    const int margin = extent.cy / 2 + 2;
    Canvas canvas(extent.cx + 2 * margin, extent.cy + 2 * margin);
    if (!canvas.pixels) return {};
    std::fill_n(canvas.pixels, canvas.width * canvas.height, 0u);
    {
        const Selection bitmap(canvas.dc.get(), canvas.bitmap.get());
        const Selection selected(canvas.dc.get(), font);
        SetBkMode(canvas.dc.get(), TRANSPARENT);
        SetTextColor(canvas.dc.get(), RGB(255, 255, 255));
        TextOutW(canvas.dc.get(), margin, margin, text.c_str(), length);
        GdiFlush();
    }
    Box ink{canvas.width, canvas.height, 0, 0};
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.pixels[y * canvas.width + x] & 0xffffffu) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    if (ink.right == 0) return {};
    return {ink.left - margin, ink.top - margin, ink.right - margin, ink.bottom - margin};
}

// The digits' font: its ink as tall as `height` allows and no wider than `width`, condensed
// when the digits would be wider.
struct FittedFont {
    UniqueFont font;
    Box ink{};      // the text's
    int digitsTop;  // where every digit's ink begins, so that all icons share one baseline
};

FittedFont fitDigits(const std::wstring& digits, int height, int width) {
    // Every digit's height, whatever the text.
    const std::wstring allDigits = L"0123456789";
    int em = height * 4 / 3;
    for (int tries = 0; tries < 4; ++tries) {
        const UniqueFont font = digitFont(em, 0);
        const int inkHeight = measureInk(font.get(), allDigits).height();
        if (inkHeight <= 0) break;
        const int next = std::max(1, em * height / inkHeight);
        if (next == em) break;
        em = next;
    }
    while (em > 1 && measureInk(digitFont(em, 0).get(), allDigits).height() > height) --em;

    FittedFont fitted{digitFont(em, 0), {}, 0};
    fitted.digitsTop = measureInk(fitted.font.get(), allDigits).top;
    fitted.ink = measureInk(fitted.font.get(), digits);
    if (fitted.ink.width() <= width) return fitted;

    // Condensed: a narrower average character width for the same height.
    TEXTMETRICW metrics{};
    {
        const UniqueDc dc(CreateCompatibleDC(nullptr));
        const Selection selected(dc.get(), fitted.font.get());
        GetTextMetricsW(dc.get(), &metrics);
    }
    int average =
        std::max(1, static_cast<int>(metrics.tmAveCharWidth * width / fitted.ink.width()));
    for (; average >= 1; --average) {
        UniqueFont font = digitFont(em, average);
        const Box ink = measureInk(font.get(), digits);
        if (ink.width() <= width) return {std::move(font), ink, fitted.digitsTop};
    }
    return fitted;
}

// The digits fill the height but for a margin; the minus sign is a bar as thick as their
// strokes, centred on them. Three characters take the whole width.
void drawFontDigits(HDC dc, bool minus, const std::wstring& digits, int size, HBRUSH brush) {
    const int height = size - 2 * std::max(1, size / 8);
    const int width = size - 2 * (minus && digits.size() > 1 ? 0 : std::max(1, size / 16));
    const int bar = std::max(1, (height + 3) / 6);
    const int barWidth = minus ? std::max(3, height / 4) : 0;
    const int gap = minus ? std::max(1, height / 12) : 0;
    const FittedFont fitted = fitDigits(digits, height, width - barWidth - gap);

    // The ink centred: the digits' box and the bar before them.
    const int left = (size - (barWidth + gap + fitted.ink.width()) + 1) / 2;
    const int top = (size - height + 1) / 2;
    if (minus) {
        const int middle = top + height / 2;
        RECT sign{left, middle - bar / 2, left + barWidth, middle - bar / 2 + bar};
        FillRect(dc, &sign, brush);
    }
    const Selection font(dc, fitted.font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kDigits);
    TextOutW(dc, left + barWidth + gap - fitted.ink.left, top - fitted.digitsTop, digits.c_str(),
             static_cast<int>(digits.size()));
}

}  // namespace

UniqueIcon temperatureIcon(std::string_view text, int degrees, int size, bool greyed) {
    const bool minus = !text.empty() && text.front() == '-';
    const std::wstring digits(minus ? text.begin() + 1 : text.begin(), text.end());

    Canvas color(size, size);
    const UniqueBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    if (!color.pixels || !mask) return {};
    const int corner = std::max(2, size / 4);
    const UniqueRegion shape(CreateRoundRectRgn(0, 0, size + 1, size + 1, corner, corner));
    {
        // The mask: clear (1) at the corners, opaque (0) on the shape.
        const Selection selected(color.dc.get(), mask.get());
        RECT all{0, 0, size, size};
        FillRect(color.dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FillRgn(color.dc.get(), shape.get(), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    {
        // The colours: black where the mask is clear, as the screen shows them unchanged.
        const Selection selected(color.dc.get(), color.bitmap.get());
        const HDC dc = color.dc.get();
        RECT all{0, 0, size, size};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const Rgb fill = greyed ? kStaleColour : temperatureColour(degrees);
        const UniqueBrush background(CreateSolidBrush(RGB(fill.red, fill.green, fill.blue)));
        FillRgn(dc, shape.get(), background.get());
        const UniqueBrush ink(CreateSolidBrush(kDigits));
        if (size < kPixelFontBelow)
            drawPixelDigits(dc, minus, digits, size, ink.get());
        else
            drawFontDigits(dc, minus, digits, size, ink.get());
        GdiFlush();
    }
    // No alpha: the mask alone makes the corners transparent.
    for (int pixel = 0; pixel < size * size; ++pixel) color.pixels[pixel] &= 0xffffffu;
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = color.bitmap.get();
    return UniqueIcon(CreateIconIndirect(&info));
}

ui::win32::IconArtwork temperatureIcons(const ui::TImageList& belowZero) {
    return [below = &belowZero](const ui::TImageList& list, int index, bool greyed) {
        const bool minus = &list == below;
        const int size = GetSystemMetrics(SM_CYSMICON);
        return temperatureIcon(trayIconText(minus, index), trayIconDegrees(minus, index), size,
                               greyed);
    };
}

}  // namespace monitor::win32
