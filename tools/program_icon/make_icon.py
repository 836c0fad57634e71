"""Draws the programs' icon, a thermometer on the tray icons' blue, into a Windows .ico file.

    python3 -m tools.program_icon.make_icon OUT.ico     # from the repository's root

The icon is drawn from shapes at each size (16 to 256 pixels), anti-aliased by sampling each
pixel 4 by 4 times, so that every size is sharp and the file is the same on every build.
"""

from __future__ import annotations

import math
import struct
import sys
from pathlib import Path

from tools.png.writer import png

SIZES = (16, 24, 32, 48, 256)
# Sizes from this one up are stored as PNG, as Windows expects of large icons.
PNG_FROM = 256
SAMPLES = 4

BLUE = (0, 64, 128)
GLASS = (255, 255, 255)
MERCURY = (214, 32, 32)
TRANSPARENT = (0, 0, 0, 0)


def rounded_box(x: float, y: float, left: float, top: float, right: float, bottom: float,
                radius: float) -> bool:
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def capsule(x: float, y: float, center_x: float, top: float, bottom: float, half_width: float) -> bool:
    nearest_y = min(max(y, top), bottom)
    return (x - center_x) ** 2 + (y - nearest_y) ** 2 <= half_width ** 2


def colour_at(x: float, y: float) -> tuple[int, int, int, int]:
    """The picture in units of the icon's side (0 to 1)."""
    if not rounded_box(x, y, 0.02, 0.02, 0.98, 0.98, 0.18):
        return TRANSPARENT
    bulb = math.hypot(x - 0.5, y - 0.74)
    if bulb <= 0.16 or capsule(x, y, 0.5, 0.12, 0.74, 0.1):
        if bulb <= 0.1 or capsule(x, y, 0.5, 0.38, 0.74, 0.05):
            return (*MERCURY, 255)
        return (*GLASS, 255)
    return (*BLUE, 255)


def render(size: int) -> list[list[tuple[int, int, int, int]]]:
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            total = [0, 0, 0, 0]
            for sample in range(SAMPLES * SAMPLES):
                x = (column + (sample % SAMPLES + 0.5) / SAMPLES) / size
                y = (row + (sample // SAMPLES + 0.5) / SAMPLES) / size
                r, g, b, a = colour_at(x, y)
                total = [total[0] + r * a, total[1] + g * a, total[2] + b * a, total[3] + a]
            alpha = total[3]
            pixels.append((0, 0, 0, 0) if alpha == 0 else
                          (*(round(channel / alpha) for channel in total[:3]),
                           round(alpha / (SAMPLES * SAMPLES))))
        rows.append(pixels)
    return rows


def bitmap_entry(pixels: list[list[tuple[int, int, int, int]]]) -> bytes:
    """A 32-bit BMP without its file header, bottom row first, with the AND mask after it."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for column, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (mask_row_bytes * 8 - 1 - column)
        mask += bits.to_bytes(mask_row_bytes, "big")
    return header + colour + mask


def icon_file() -> bytes:
    images = [(size, (png if size >= PNG_FROM else bitmap_entry)(render(size)))
              for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image),
                               offset + len(data))
        data += image
    return directory + entries + data


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: python3 -m tools.program_icon.make_icon OUT.ico")
    Path(sys.argv[1]).write_bytes(icon_file())
