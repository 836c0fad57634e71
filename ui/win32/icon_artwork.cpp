#include "ui/win32/icon_artwork.h"

#include <string>

#include "common/win32/wide_text.h"

namespace ui::win32 {
namespace {

SIZE smallIconSize() { return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}; }

// An icon from a colour picture drawn by `draw` and a mask that is all opaque or all clear.
template <typename Draw>
UniqueIcon makeIcon(bool opaque, Draw&& draw) {
    const SIZE size = smallIconSize();
    const WindowDc screen;
    const UniqueBitmap color(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
    const UniqueDc dc(CreateCompatibleDC(screen.get()));
    const UniqueBitmap mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    {
        const Selection selected(dc.get(), mask.get());
        RECT all{0, 0, size.cx, size.cy};
        FillRect(dc.get(), &all,
                 static_cast<HBRUSH>(GetStockObject(opaque ? BLACK_BRUSH : WHITE_BRUSH)));
    }
    {
        const Selection selected(dc.get(), color.get());
        draw(dc.get(), RECT{0, 0, size.cx, size.cy});
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = color.get();
    return UniqueIcon(CreateIconIndirect(&info));
}

}  // namespace

UniqueIcon numberIcon(const TImageList&, int index, bool greyed) {
    return makeIcon(true, [index, greyed](HDC dc, RECT area) {
        const UniqueBrush fill(CreateSolidBrush(greyed ? RGB(96, 96, 96) : RGB(0, 64, 128)));
        FillRect(dc, &area, fill.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        const UniqueFont font(CreateFontW(-(area.bottom - 2), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                          DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
        const Selection selected(dc, font.get());
        const std::wstring text = common::win32::wideDecimal(index);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
}

UniqueIcon blankIcon() {
    return makeIcon(false, [](HDC dc, RECT area) {
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    });
}

}  // namespace ui::win32
