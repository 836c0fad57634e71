/*
 * Draws the About box's two pictures with GDI instead of stored bitmaps: a banner with a sky
 * gradient, the program's name and its tagline, and a smiling sun. aboutPictures returns a
 * callback that picks the drawing by which of the box's image lists is asked for. It ignores the
 * image index and draws nothing for any other list. Fonts, pens and brushes are held in owning
 * handles and are selected into the DC only while a Selection lives.
 */
#include "monitor/win32/about_pictures.h"

#include <algorithm>

#include "ui/win32/handles.h"

namespace monitor::win32 {
namespace {

using ui::win32::Selection;
using ui::win32::UniqueBrush;
using ui::win32::UniqueFont;
using ui::win32::UniquePen;

constexpr COLORREF kSkyTop = RGB(16, 72, 160);
constexpr COLORREF kSkyBottom = RGB(110, 170, 235);
constexpr COLORREF kSun = RGB(255, 200, 40);
constexpr COLORREF kSunEdge = RGB(220, 140, 0);

COLORREF blend(COLORREF from, COLORREF to, int step, int steps) {
    // Each channel is mixed linearly: step 0 gives from, and step steps-1 gives to. The max keeps
    // the divisor at 1 or more when steps is 1. With 32 bands, band 31 mixes a + (b-a)*31/31 = b.
    const auto mix = [&](int a, int b) { return a + (b - a) * step / std::max(steps - 1, 1); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

void text(HDC dc, const wchar_t* line, RECT area, int height, int weight, UINT format) {
    // A negative height asks GDI for the character height in pixels rather than the cell height.
    const UniqueFont font(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE,
                                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                      ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    const Selection selected(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    // DT_SINGLELINE is needed for DT_BOTTOM to place the line, and DT_NOPREFIX keeps an ampersand
    // as plain text.
    DrawTextW(dc, line, -1, &area, format | DT_SINGLELINE | DT_NOPREFIX);
}

// A sky darkening upwards, the program's name and what it does.
void drawBanner(HDC dc, RECT area) {
    const int height = area.bottom - area.top;
    constexpr int kBands = 32;
    for (int band = 0; band < kBands; ++band) {
        // Each edge comes from height*band/kBands, so the strips meet without gaps even when the
        // height is not a multiple of 32. For a height of 100, band 0 covers 0 to 3 and band 1
        // covers 3 to 6.
        RECT strip{area.left, area.top + height * band / kBands, area.right,
                   area.top + height * (band + 1) / kBands};
        const UniqueBrush brush(CreateSolidBrush(blend(kSkyTop, kSkyBottom, band, kBands)));
        FillRect(dc, &strip, brush.get());
    }
    RECT title = area;
    // For a banner 60 high, both texts start 12 in. The title is 30 high and ends at 40, and the
    // 10-high subtitle hangs below it.
    title.left += height / 5;
    title.bottom = area.top + height * 2 / 3;
    text(dc, L"Zorbit2", title, height / 2, FW_BOLD, DT_LEFT | DT_BOTTOM);
    RECT subtitle = area;
    subtitle.left += height / 5;
    subtitle.top = title.bottom;
    text(dc, L"online teploměr na ploše", subtitle, height / 6, FW_NORMAL, DT_LEFT | DT_TOP);
}

// A smiling sun with eight rays.
void drawMascot(HDC dc, RECT area) {
    const int size = std::min(area.right - area.left, area.bottom - area.top);
    const int cx = (area.left + area.right) / 2;
    const int cy = (area.top + area.bottom) / 2;
    // For size 64 the radius is 19, the rays run from 23 to 30 out, and the pen is 2 wide. A
    // diagonal ray ends 21 along each axis.
    const int radius = size * 3 / 10;
    const UniquePen edge(CreatePen(PS_SOLID, std::max(size / 24, 1), kSunEdge));
    const UniqueBrush fill(CreateSolidBrush(kSun));
    const Selection pen(dc, edge.get());
    const Selection brush(dc, fill.get());
    constexpr POINT kRays[] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                               {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    for (const POINT ray : kRays) {
        const int inner = radius + size / 16;
        const int outer = size / 2 - size / 32;
        const int diagonal = (ray.x != 0 && ray.y != 0) ? 7 : 10;  // about 1/sqrt(2) on diagonals
        MoveToEx(dc, cx + ray.x * inner * diagonal / 10, cy + ray.y * inner * diagonal / 10,
                 nullptr);
        LineTo(dc, cx + ray.x * outer * diagonal / 10, cy + ray.y * outer * diagonal / 10);
    }
    // The face is drawn after the rays and is filled with the selected sun brush.
    Ellipse(dc, cx - radius, cy - radius, cx + radius, cy + radius);
    const int eye = std::max(size / 24, 1);
    for (const int side : {-1, 1}) {
        const int ex = cx + side * radius / 3;
        const int ey = cy - radius / 4;
        Ellipse(dc, ex - eye, ey - eye, ex + eye, ey + eye);
    }
    // The arc runs counterclockwise, GDI's default direction, from the left point at cy + radius/6
    // to the right one, so it curves downward as a smile.
    Arc(dc, cx - radius / 2, cy - radius / 2, cx + radius / 2, cy + radius / 2, cx - radius / 2,
        cy + radius / 6, cx + radius / 2, cy + radius / 6);
}

}  // namespace

ui::win32::PictureArtwork aboutPictures(const TAboutBox& box) {
    // The box is captured by reference, so it must outlive the returned artwork.
    return [&box](HDC dc, const ui::TImageList& list, int, RECT area) {
        if (&list == &box.Banner) drawBanner(dc, area);
        if (&list == &box.Mascot) drawMascot(dc, area);
    };
}

}  // namespace monitor::win32
