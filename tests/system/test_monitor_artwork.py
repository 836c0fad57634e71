"""The monitor's program-drawn artwork as tools/artwork_preview draws it under Wine: tray icons
that tell every temperature apart at 16 and 32 pixels with transparent corners, and
thermometers whose mercury stands higher for every warmer picture. The sheet is kept as PNG
under build/test-artifacts for a human to look at."""

from __future__ import annotations

import colorsys
import struct
from collections import defaultdict

import pytest

from harness.build import ARTIFACTS
from harness.tool_clients import START_SECONDS, tool
from harness.wine_rig import windows_path
from tools.png.writer import png

COLDEST, WARMEST = -31, 41
PICTURES = 9
WHITE = (255, 255, 255)
# The sheet's bands behind the icons (tools/artwork_preview/artwork_preview.cpp).
BANDS = {"dark": (32, 32, 32), "light": (238, 238, 238)}


# --- the sheet ---------------------------------------------------------------------------

class Bitmap:
    """An uncompressed 24-bit BMP, as rows of (red, green, blue) from the top."""

    def __init__(self, data: bytes):
        assert data[:2] == b"BM", "not a BMP"
        offset, = struct.unpack_from("<I", data, 10)
        _, self.width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
        assert (bits, compression) == (24, 0), f"not uncompressed 24-bit: {bits}, {compression}"
        self.height = abs(height)
        stride = (self.width * 3 + 3) // 4 * 4
        rows = []
        for row in range(self.height):
            start = offset + row * stride
            line = data[start:start + self.width * 3]
            rows.append([(line[x + 2], line[x + 1], line[x]) for x in range(0, len(line), 3)])
        self.rows = rows[::-1] if height > 0 else rows

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        return self.rows[y][x]

    def block(self, x: int, y: int, width: int, height: int) -> tuple:
        return tuple(tuple(self.rows[y + row][x:x + width]) for row in range(height))

    def png(self, scale: int = 1) -> bytes:
        """The picture as PNG, each pixel made `scale` pixels square."""
        return png([[pixel for pixel in row for _ in range(scale)]
                    for row in self.rows for _ in range(scale)])


class Sheet:
    """The drawn sheet and where the tool says it put each piece."""

    def __init__(self, bitmap: Bitmap, listing: str):
        self.bitmap = bitmap
        self.icons: dict[tuple[int, str, int], tuple[int, int]] = {}
        self.pictures: dict[tuple[int, int], tuple[int, int, int, int]] = {}
        for line in listing.splitlines():
            kind, *fields = line.split()
            if kind == "sheet":
                self.size = tuple(map(int, fields))
            elif kind == "icon":
                size, band, degrees, x, y = fields
                self.icons[int(size), band, int(degrees)] = (int(x), int(y))
            elif kind == "picture":
                percent, index, *area = map(int, fields)
                self.pictures[percent, index] = tuple(area)

    def icon(self, size: int, band: str, degrees: int) -> tuple:
        x, y = self.icons[size, band, degrees]
        return self.bitmap.block(x, y, size, size)


@pytest.fixture(scope="module")
def sheet(rig, tmp_path_factory) -> Sheet:
    target = tmp_path_factory.mktemp("artwork") / "artwork.bmp"
    result = rig.run(tool(rig, "artwork_preview"), windows_path(target), timeout=START_SECONDS)
    assert result.returncode == 0, result.stderr
    drawn = Sheet(Bitmap(target.read_bytes()), result.stdout)
    ARTIFACTS.mkdir(parents=True, exist_ok=True)
    (ARTIFACTS / "monitor-artwork.png").write_bytes(drawn.bitmap.png())
    (ARTIFACTS / "monitor-artwork-x3.png").write_bytes(drawn.bitmap.png(scale=3))
    return drawn


def test_the_tool_draws_every_piece_on_one_sheet(sheet):
    assert sheet.size == (sheet.bitmap.width, sheet.bitmap.height)
    temperatures = range(COLDEST, WARMEST + 1)
    assert set(sheet.icons) == {(size, band, degrees) for size in (16, 32) for band in BANDS
                                for degrees in temperatures}
    assert set(sheet.pictures) == {(percent, index) for percent in (100, 200)
                                   for index in range(PICTURES)}


# --- the tray icons ----------------------------------------------------------------------

def ink(icon: tuple) -> tuple:
    """Where an icon shows its white digits."""
    return tuple(tuple(min(pixel) >= 200 for pixel in row) for row in icon)


@pytest.mark.parametrize("size", [16, 32])
def test_every_temperature_has_an_icon_of_its_own(sheet, size):
    """Every icon differs from every other, and by its digits alone, not only by its colour:
    5 and -5 do not share a picture."""
    for name, view in (("icons", lambda icon: icon), ("digits", ink)):
        seen: dict[tuple, list[int]] = defaultdict(list)
        for degrees in range(COLDEST, WARMEST + 1):
            seen[view(sheet.icon(size, "dark", degrees))].append(degrees)
        alike = [temperatures for temperatures in seen.values() if len(temperatures) > 1]
        assert not alike, f"{name} drawn alike at {size} pixels: {alike}"


def ink_shapes(digits: tuple) -> list[tuple[int, int, int, int]]:
    """The connected pieces of ink as (left, top, width, height), from the left."""
    size = len(digits)
    unseen = {(x, y) for y in range(size) for x in range(size) if digits[y][x]}
    shapes = []
    while unseen:
        stack = [unseen.pop()]
        piece = []
        while stack:
            x, y = stack.pop()
            piece.append((x, y))
            for neighbour in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if neighbour in unseen:
                    unseen.remove(neighbour)
                    stack.append(neighbour)
        xs, ys = [x for x, _ in piece], [y for _, y in piece]
        shapes.append((min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))
    return sorted(shapes)


@pytest.mark.parametrize("size", [16, 32])
def test_only_icons_below_zero_carry_a_minus_sign(sheet, size):
    """A minus sign: the leftmost piece of ink, a bar wider than it is tall. No digit is."""
    for degrees in range(COLDEST, WARMEST + 1):
        shapes = ink_shapes(ink(sheet.icon(size, "dark", degrees)))
        bars = [shape for shape in shapes if shape[2] > shape[3]]
        if degrees < 0:
            assert bars == shapes[:1], f"{degrees}: no minus sign at {size} pixels: {shapes}"
        else:
            assert not bars, f"{degrees}: a minus sign at {size} pixels: {shapes}"


@pytest.mark.parametrize("size", [16, 32])
def test_icons_are_opaque_but_for_their_corners(sheet, size):
    """The same picture on a dark and on a light taskbar, but for the rounded corners, which
    show the taskbar."""
    last = size - 1
    corner = size // 4
    for degrees in range(COLDEST, WARMEST + 1):
        dark, light = (sheet.icon(size, band, degrees) for band in BANDS)
        clear = set()
        for y in range(size):
            for x in range(size):
                if dark[y][x] == BANDS["dark"] and light[y][x] == BANDS["light"]:
                    clear.add((x, y))
                else:
                    assert dark[y][x] == light[y][x], \
                        f"{degrees}: pixel {x},{y} half transparent at {size} pixels"
        assert {(0, 0), (last, 0), (0, last), (last, last)} <= clear, \
            f"{degrees}: corners not transparent at {size} pixels"
        near_corner = [min(x, last - x) < corner and min(y, last - y) < corner for x, y in clear]
        assert all(near_corner), f"{degrees}: transparent away from the corners at {size} pixels"


@pytest.mark.parametrize("size", [16, 32])
def test_icons_show_white_digits_within_their_height(sheet, size):
    """White ink on every icon, none in the top and bottom rows, and a digit's height of it
    (at least half the icon's)."""
    for degrees in range(COLDEST, WARMEST + 1):
        digits = ink(sheet.icon(size, "dark", degrees))
        ink_rows = [y for y in range(size) if any(digits[y])]
        assert ink_rows, f"{degrees}: no digits at {size} pixels"
        assert ink_rows[0] > 0 and ink_rows[-1] < size - 1, f"{degrees}: digits touch the edge"
        assert ink_rows[-1] - ink_rows[0] + 1 >= size // 2, f"{degrees}: digits too small"


def hue(pixel: tuple[int, int, int]) -> float:
    """The colour's hue in degrees, reds past magenta counted below zero."""
    angle = colorsys.rgb_to_hsv(*(channel / 255 for channel in pixel))[0] * 360
    return angle - 360 if angle > 300 else angle


@pytest.mark.parametrize("size", [16, 32])
def test_icon_colours_run_from_blue_to_red(sheet, size):
    def background(degrees: int) -> tuple[int, int, int]:
        return sheet.icon(size, "dark", degrees)[1][size // 2]  # above the digits

    coldest, warmest = background(COLDEST), background(WARMEST)
    assert coldest[2] > coldest[0] + 60, f"the coldest icon is not blue: {coldest}"
    assert warmest[0] > warmest[2] + 60, f"the warmest icon is not red: {warmest}"
    hues = [hue(background(degrees)) for degrees in range(COLDEST, WARMEST + 1)]
    # From blue (about 240) round through green and orange to red (about 0): never back.
    assert all(warmer <= colder + 1 for colder, warmer in zip(hues, hues[1:])), hues


# --- the thermometer pictures ------------------------------------------------------------

def is_mercury(pixel: tuple[int, int, int]) -> bool:
    red, green, blue = pixel
    return red >= 150 and green <= 90 and blue <= 90


def mercury(sheet: Sheet, percent: int, index: int) -> tuple[int, int]:
    """The red pixels of a picture and the row (from the area's top) the highest stands in."""
    x, y, width, height = sheet.pictures[percent, index]
    count, top = 0, height
    for row in range(height):
        reds = sum(1 for pixel in sheet.bitmap.rows[y + row][x:x + width] if is_mercury(pixel))
        count += reds
        if reds and row < top:
            top = row
    return count, top


@pytest.mark.parametrize("percent", [100, 200])
def test_the_mercury_rises_with_every_warmer_picture(sheet, percent):
    levels = [mercury(sheet, percent, index) for index in range(PICTURES)]
    counts = [count for count, _ in levels]
    tops = [top for _, top in levels]
    assert all(count > 0 for count in counts), levels
    assert all(a < b for a, b in zip(counts, counts[1:])), f"red pixels: {counts}"
    assert all(a > b for a, b in zip(tops, tops[1:])), f"mercury tops: {tops}"


def test_pictures_scale_with_the_area(sheet):
    for index in range(PICTURES):
        small, _ = mercury(sheet, 100, index)
        large, _ = mercury(sheet, 200, index)
        assert 3 * small <= large <= 5 * small, f"picture {index}: {small} and {large} red pixels"


@pytest.mark.parametrize("percent", [100, 200])
def test_pictures_stay_in_their_area_and_leave_its_background(sheet, percent):
    """Drawn on the panel's white: the area's corners and everything between the areas stay
    white, and each picture has glass (grey outline) as well as mercury."""
    areas = [sheet.pictures[percent, index] for index in range(PICTURES)]
    x0, y0, width, height = areas[0]
    for x, y, w, h in areas:
        for corner in ((x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)):
            assert sheet.bitmap.pixel(*corner) == WHITE, f"area at {x},{y}: corner {corner}"
        drawn = [pixel for row in sheet.bitmap.rows[y:y + h] for pixel in row[x:x + w]]
        assert any(max(pixel) < 140 for pixel in drawn), f"area at {x},{y}: no outline"
    inside = {(column, row) for x, y, w, h in areas for row in range(y, y + h)
              for column in range(x, x + w)}
    last = areas[-1]
    for row in range(y0, y0 + height):
        for column in range(x0, last[0] + last[2]):
            if (column, row) not in inside:
                assert sheet.bitmap.pixel(column, row) == WHITE, f"drawn outside at {column},{row}"
