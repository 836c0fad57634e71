"""PNG pictures from rows of pixels, for the build's icon, the sample server's webcam, the
publisher's graphs and the tests' kept pictures: 8 bits a channel, no filtering, the same bytes
on every run."""

from __future__ import annotations

import struct
import zlib
from collections.abc import Sequence

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# PNG's colour types by channels a pixel: truecolour, truecolour with alpha.
COLOUR_TYPES = {3: 2, 4: 6}


def chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(rows: Sequence[Sequence[tuple[int, ...]]]) -> bytes:
    """The picture whose rows, top first, are of (red, green, blue) pixels, or of (red, green,
    blue, alpha) ones."""
    return png_of_raw_rows([b"".join(bytes(pixel) for pixel in row) for row in rows],
                           len(rows[0][0]))


def png_of_raw_rows(rows: Sequence[bytes], channels: int = 3) -> bytes:
    """The picture whose rows, top first, hold their pixels' channels byte after byte: for a
    drawing made in a byte buffer, which would spend most of its time becoming tuples."""
    header = struct.pack(">IIBBBBB", len(rows[0]) // channels, len(rows), 8,
                         COLOUR_TYPES[channels], 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)
    return (SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
