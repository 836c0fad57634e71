/*
 * Draws one picture from the geometry that thermometerLayout works out for the area, the index and
 * the list's count. Painting goes back to front: the glass, then the mercury column and pool, then
 * the outline and scale marks on top, so no later step is hidden by an earlier fill.
 */
#include "monitor/win32/thermometer_pictures.h"

#include "monitor/artwork/artwork_rules.h"
#include "ui/win32/handles.h"

namespace monitor::win32 {
namespace {

using artwork::Box;
using artwork::ThermometerLayout;
using artwork::thermometerLayout;

using ui::win32::UniqueBrush;
using ui::win32::UniqueRegion;

constexpr COLORREF kGlass = RGB(234, 241, 248);
constexpr COLORREF kOutline = RGB(84, 96, 110);
constexpr COLORREF kMercury = RGB(214, 24, 32);

RECT rect(const Box& box) { return {box.left, box.top, box.right, box.bottom}; }

}  // namespace

void drawThermometer(HDC dc, const ui::TImageList& list, int index, RECT area) {
    const ThermometerLayout layout =
        thermometerLayout({area.left, area.top, area.right, area.bottom}, index, list.Count());
    const UniqueBrush glass(CreateSolidBrush(kGlass));
    const UniqueBrush outline(CreateSolidBrush(kOutline));
    const UniqueBrush mercury(CreateSolidBrush(kMercury));

    // The glass: the tube, round at the top, and the bulb, as one shape with one outline.
    const Box& tube = layout.tube;
    const Box& bulb = layout.bulb;
    // The corner ellipse is as wide as the tube, so its ends are half circles; the +1 lets the
    // region take in the box's last column and row.
    const UniqueRegion shape(CreateRoundRectRgn(tube.left, tube.top, tube.right + 1,
                                                tube.bottom + 1, tube.width(), tube.width()));
    const UniqueRegion bulbShape(CreateEllipticRgn(bulb.left, bulb.top, bulb.right, bulb.bottom));
    // One region, so the frame below traces the tube and bulb as a single outline with no line
    // where they meet.
    CombineRgn(shape.get(), shape.get(), bulbShape.get(), RGN_OR);
    FillRgn(dc, shape.get(), glass.get());

    const RECT column = rect(layout.column);
    FillRect(dc, &column, mercury.get());
    const Box& pool = layout.pool;
    const UniqueRegion poolShape(CreateEllipticRgn(pool.left, pool.top, pool.right, pool.bottom));
    FillRgn(dc, poolShape.get(), mercury.get());

    // Framed after the mercury so the outline, layout.line pixels thick, stays visible where the
    // red meets the glass.
    FrameRgn(dc, shape.get(), outline.get(), layout.line, layout.line);
    for (const Box& mark : layout.marks) {
        const RECT line = rect(mark);
        FillRect(dc, &line, outline.get());
    }
}

}  // namespace monitor::win32
