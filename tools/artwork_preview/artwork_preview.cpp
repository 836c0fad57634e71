// artwork_preview.exe SHEET.bmp: draws the monitor's program-drawn artwork into one 24-bit
// BMP for the tests and for a human to look at: the 73 tray icons (-31 to 41 degrees) at 16
// and 32 pixels, on a dark and on a light taskbar, and the nine thermometer pictures at 100 %
// and 200 % on the white of the readings panel. It prints where each piece lies, one a line:
//   sheet WIDTH HEIGHT
//   icon SIZE BACKGROUND DEGREES X Y            (BACKGROUND: dark or light)
//   picture PERCENT INDEX X Y WIDTH HEIGHT      (the area the artwork was given)
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "monitor/artwork/artwork_rules.h"
#include "monitor/win32/temperature_icons.h"
#include "monitor/win32/thermometer_pictures.h"
#include "ui/application.h"
#include "ui/image_list.h"
#include "ui/win32/handles.h"
#include "ui/win32/pixel_bitmap.h"
#include "ui/win32/win32_backend.h"

namespace {

using ui::win32::Selection;

constexpr int kMargin = 8;
// 25 icons to a row: the 73 temperatures fill rows of 25, 25 and 23.
constexpr int kIconsPerRow = 25;
constexpr int kColdest = -31;  // the below-zero list's last icon
constexpr int kWarmest = 41;   // the list from zero's last icon
constexpr int kIconSizes[] = {16, 32};
constexpr int kPercents[] = {100, 200};
// The image control's size in 96-dpi pixels (monitor/shell/main_form_layout.cpp).
constexpr int kPictureWidth = 34, kPictureHeight = 81;

// A taskbar background: the name used in the printed lines and the colour filled behind its icons.
struct Band {
    const char* name;
    COLORREF colour;
};
constexpr Band kBands[] = {{"dark", RGB(32, 32, 32)}, {"light", RGB(238, 238, 238)}};
constexpr COLORREF kPanel = RGB(255, 255, 255);

using Sheet = ui::win32::PixelBitmap;

// The brush is released when the function returns.
void fill(HDC dc, RECT area, COLORREF colour) {
    const ui::win32::UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &area, brush.get());
}

// Appends the value's bytes low byte first, as BMP headers store them; widening to 64 bits leaves
// the low bytes of a negative int32 unchanged.
template <typename Value>
void put(std::vector<unsigned char>& out, Value value) {
    for (std::size_t byte = 0; byte < sizeof(Value); ++byte)
        out.push_back(static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * byte)));
}

// A bottom-up 24-bit BMP of the sheet.
bool writeBmp(const Sheet& sheet, const char* path) {
    // Each row is padded to a multiple of four bytes: 101 pixels take 303 bytes, rounded up to
    // 304.
    const int stride = (sheet.width * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * sheet.height);
    std::vector<unsigned char> out;
    // 54 bytes of headers: the 14-byte file header and the 40-byte information header.
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    // The whole file size, then the reserved fields and the offset where the pixels begin.
    put<std::uint32_t>(out, 54 + imageSize);
    put<std::uint32_t>(out, 0);
    put<std::uint32_t>(out, 54);
    put<std::uint32_t>(out, 40);
    put<std::int32_t>(out, sheet.width);
    // A positive height means the rows are stored bottom up, hence the loop from the last row.
    put<std::int32_t>(out, sheet.height);
    put<std::uint16_t>(out, 1);
    put<std::uint16_t>(out, 24);
    put<std::uint32_t>(out, BI_RGB);
    put<std::uint32_t>(out, imageSize);
    put<std::int32_t>(out, 3780);  // 96 dpi in pixels a metre
    put<std::int32_t>(out, 3780);
    // No palette: zero colours used and zero important.
    put<std::uint32_t>(out, 0);
    put<std::uint32_t>(out, 0);
    for (int y = sheet.height - 1; y >= 0; --y) {
        for (int x = 0; x < sheet.width; ++x) {
            const std::uint32_t pixel = sheet.pixels[y * sheet.width + x];
            // Writes the low three bytes of each 32-bit pixel, lowest first; the top byte is
            // dropped.
            out.push_back(static_cast<unsigned char>(pixel));
            out.push_back(static_cast<unsigned char>(pixel >> 8));
            out.push_back(static_cast<unsigned char>(pixel >> 16));
        }
        // Zeros fill the row out to its padded stride.
        out.resize(out.size() + static_cast<std::size_t>(stride - sheet.width * 3), 0);
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is closed even when writing fell short, and either failure returns false.
    return std::fclose(file) == 0 && written;
}

// Adding a row's worth before dividing rounds up: (41 + 31 + 25) / 25 = 3 rows for the 73 icons.
int iconRows() { return (kWarmest - kColdest + kIconsPerRow) / kIconsPerRow; }
// An icon plus half its size as a gap: 24 for 16-pixel icons, 48 for 32-pixel ones.
int iconPitch(int size) { return size + size / 2; }
// Rows plus half an icon: 3 × 24 + 8 = 80 for 16 pixels, and 160 for 32.
int bandHeight(int size) { return iconRows() * iconPitch(size) + size / 2; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artwork_preview SHEET.bmp\n");
        return 2;
    }
    // The monitor's list of thermometer pictures: the artwork learns its count from it.
    ui::win32::Win32Backend backend;
    ui::TApplication application(backend);
    const ui::TImageList thermometers(&application, 9, 33, 81);

    // Sizes the sheet before drawing. The height is 8, plus 2 × 80 + 8 and 2 × 160 + 8 for the
    // icon bands, plus 97 and 186 for the pictures at 100 % and 200 %, giving 787.
    int width = 0;
    int height = kMargin;
    for (int size : kIconSizes) {
        // The 32-pixel rows need 25 × 48 = 1200 pixels.
        width = std::max(width, kIconsPerRow * iconPitch(size));
        height += static_cast<int>(std::size(kBands)) * bandHeight(size) + kMargin;
    }
    for (int percent : kPercents) {
        // A picture plus a third of its width, scaled: 45 at 100 % and 90 at 200 %.
        const int pitch = (kPictureWidth + kPictureWidth / 3) * percent / 100;
        width = std::max(width, thermometers.Count() * pitch);
        height += (kPictureHeight + kMargin) * percent / 100 + kMargin;
    }
    // Adds the side margins, giving 1216 when the icon rows are the widest part.
    width += 2 * kMargin;

    const Sheet sheet(width, height);
    const ui::win32::UniqueDc dc(CreateCompatibleDC(nullptr));
    if (!sheet.pixels || !dc) {
        std::fprintf(stderr, "no drawing surface\n");
        return 1;
    }
    std::printf("sheet %d %d\n", width, height);
    {
        // The bitmap stays selected into the memory DC until the block ends, so all drawing lands
        // in the sheet's pixels.
        const Selection selected(dc.get(), sheet.bitmap.get());
        fill(dc.get(), {0, 0, width, height}, RGB(255, 255, 255));
        int top = kMargin;
        for (int size : kIconSizes) {
            for (const Band& band : kBands) {
                // The band's colour is laid down first, so the icons are drawn over the taskbar
                // colour they would sit on.
                fill(dc.get(), {0, top, width, top + bandHeight(size)}, band.colour);
                for (int degrees = kColdest; degrees <= kWarmest; ++degrees) {
                    // For example, 0 degrees is position 31, which is row 1, column 6; at 16
                    // pixels that gives x = 8 + 6 × 24 = 152 and y = top + 4 + 24.
                    const int position = degrees - kColdest;
                    const int x = kMargin + (position % kIconsPerRow) * iconPitch(size);
                    const int y = top + size / 4 + (position / kIconsPerRow) * iconPitch(size);
                    // The icon is asked for by sign and magnitude: −5 becomes minus with index 5,
                    // and 0 counts as not minus.
                    const bool minus = degrees < 0;
                    const int index = minus ? -degrees : degrees;
                    const ui::win32::UniqueIcon icon = monitor::win32::temperatureIcon(
                        monitor::artwork::trayIconText(minus, index),
                        monitor::artwork::trayIconDegrees(minus, index), size);
                    // A missing icon stops the run with exit code 1, after printing the
                    // temperature and size.
                    if (!icon) {
                        std::fprintf(stderr, "no icon for %d at %d pixels\n", degrees, size);
                        return 1;
                    }
                    DrawIconEx(dc.get(), x, y, icon.get(), size, size, 0, nullptr, DI_NORMAL);
                    std::printf("icon %d %s %d %d %d\n", size, band.name, degrees, x, y);
                }
                top += bandHeight(size);
            }
            top += kMargin;
        }
        for (int percent : kPercents) {
            const int areaWidth = kPictureWidth * percent / 100;
            const int areaHeight = kPictureHeight * percent / 100;
            const int pitch = (kPictureWidth + kPictureWidth / 3) * percent / 100;
            // The panel strip covers the pictures and a scaled margin below them: 81 + 8 at 100 %,
            // and 162 + 16 at 200 %.
            fill(dc.get(), {0, top, width, top + areaHeight + kMargin * percent / 100}, kPanel);
            for (int index = 0; index < thermometers.Count(); ++index) {
                const RECT area{kMargin + index * pitch, top, kMargin + index * pitch + areaWidth,
                                top + areaHeight};
                monitor::win32::drawThermometer(dc.get(), thermometers, index, area);
                std::printf("picture %d %d %ld %ld %d %d\n", percent, index, area.left, area.top,
                            areaWidth, areaHeight);
            }
            // Must match the height reserved before drawing: at 200 % this is 162 + 16 + 8 = 186.
            top += areaHeight + kMargin * percent / 100 + kMargin;
        }
        // Finishes any pending drawing before writeBmp reads the pixel memory directly.
        GdiFlush();
    }
    if (!writeBmp(sheet, argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
