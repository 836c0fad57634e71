/*
 * Supplies the main window's picture callback. ImageList4 is drawn by drawThermometer with the
 * requested index, ImageList5 by the folder drawn here, and any other list draws nothing. The
 * folder's pen and brushes are owning GDI handles, selected into the DC only for a scope.
 */
#include "monitor/win32/main_pictures.h"

#include <algorithm>
#include <iterator>

#include "monitor/win32/thermometer_pictures.h"
#include "ui/win32/handles.h"

namespace monitor::win32 {
namespace {

constexpr COLORREF kFolderEdge = RGB(150, 105, 20);
constexpr COLORREF kFolderBack = RGB(225, 175, 50);
constexpr COLORREF kFolderFront = RGB(250, 210, 90);

// A closed folder: the back with its tab, the front over it a little lower. Drawn on a grid
// of 16 by 16 as large as fits the area, centred.
void drawFolder(HDC dc, RECT area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const int size = std::min(width, height);
    const int left = area.left + (width - size) / 2;
    const int top = area.top + (height - size) / 2;
    // Maps the 16-by-16 grid to pixels: for a 32-pixel square, at(15, 4) is 30 right and 8 down
    // from the square's corner.
    const auto at = [&](int x, int y) { return POINT{left + x * size / 16, top + y * size / 16}; };

    const ui::win32::UniquePen edge(CreatePen(PS_SOLID, std::max(size / 16, 1), kFolderEdge));
    const ui::win32::Selection pen(dc, edge.get());
    const ui::win32::UniqueBrush backFill(CreateSolidBrush(kFolderBack));
    const POINT back[] = {at(1, 2), at(6, 2), at(8, 4), at(15, 4), at(15, 14), at(1, 14)};
    {
        const ui::win32::Selection brush(dc, backFill.get());
        Polygon(dc, back, static_cast<int>(std::size(back)));
    }
    const ui::win32::UniqueBrush frontFill(CreateSolidBrush(kFolderFront));
    // The front covers the back from row 7 down, which leaves the tab and the top strip of the
    // back showing.
    const POINT front[] = {at(1, 7), at(15, 7), at(15, 14), at(1, 14)};
    const ui::win32::Selection brush(dc, frontFill.get());
    Polygon(dc, front, static_cast<int>(std::size(front)));
}

}  // namespace

ui::win32::PictureArtwork mainPictures(const TMain& main) {
    // The window is captured by reference, so it must outlive the returned artwork.
    return [&main](HDC dc, const ui::TImageList& list, int index, RECT area) {
        if (&list == &main.ImageList4) drawThermometer(dc, list, index, area);
        if (&list == &main.ImageList5) drawFolder(dc, area);
    };
}

}  // namespace monitor::win32
