"""Tests of the temperature graph, read back pixel by pixel from the PNG bytes it gives."""

from __future__ import annotations

import struct
import zlib

import pytest

from publisher import graph
from publisher.graph import temperature_graph

NOW = 1_700_000_000
HOUR = 3600


def decode(picture: bytes) -> list[list[tuple[int, int, int]]]:
    """The rows of pixels of an 8-bit truecolour PNG without filtering, as the graph writes it."""
    assert picture[:8] == b"\x89PNG\r\n\x1a\n"
    chunks, offset = {}, 8
    while offset < len(picture):
        length, kind = struct.unpack(">I4s", picture[offset:offset + 8])
        data = picture[offset + 8:offset + 8 + length]
        (crc,) = struct.unpack(">I", picture[offset + 8 + length:offset + 12 + length])
        assert crc == zlib.crc32(kind + data), kind
        chunks[kind] = chunks.get(kind, b"") + data
        offset += 12 + length
    width, height, depth, colour, *_ = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert (width, height, depth, colour) == (graph.WIDTH, graph.HEIGHT, 8, 2)
    raw, stride = zlib.decompress(chunks[b"IDAT"]), 1 + 3 * width
    assert len(raw) == stride * height
    rows = [raw[y * stride:(y + 1) * stride] for y in range(height)]
    assert all(row[0] == 0 for row in rows)
    return [[tuple(row[1 + 3 * x:4 + 3 * x]) for x in range(width)] for row in rows]


def coloured(pixels: list[list[tuple[int, int, int]]],
             colour: tuple[int, int, int]) -> set[tuple[int, int]]:
    return {(x, y) for y, row in enumerate(pixels) for x, pixel in enumerate(row)
            if pixel == colour}


def runs(columns: list[int]) -> list[range]:
    """Unbroken stretches of sorted column numbers."""
    found: list[range] = []
    for x in columns:
        if found and found[-1].stop == x:
            found[-1] = range(found[-1].start, x + 1)
        else:
            found.append(range(x, x + 1))
    return found


# A steady temperature has a plot of two grid steps around it: its line's height above the
# middle grid line, in grid steps.
@pytest.mark.parametrize("temperature, above_middle", [(12, 0.4), (14, -0.2), (10, 0), (-3, 0.4)])
def test_steady_temperature_is_one_two_pixel_run_up_to_now_in_the_plots_middle(temperature,
                                                                              above_middle):
    history = [(NOW - 2 * HOUR + 600 * k, temperature) for k in range(13)]
    pixels = decode(temperature_graph(history, NOW))
    line = coloured(pixels, graph.LINE)
    rows = sorted({y for _, y in line})
    assert len(rows) == graph.PEN and rows[-1] - rows[0] == graph.PEN - 1
    stretches = {tuple(runs(sorted(x for x, y in line if y == row))) for row in rows}
    assert len(stretches) == 1
    (run,) = stretches.pop()
    # Only the horizontal grid lines cross the plot between the frame and the first moment.
    beside = graph.MARGIN + 1
    grid_rows = sorted(y for x, y in coloured(pixels, graph.GRID) if x == beside)
    grid_columns = sorted(x for x, y in coloured(pixels, graph.GRID) if y == grid_rows[0] + 1)
    assert len(grid_columns) == 24 // 3 + 1
    assert run.stop == grid_columns[-1] + graph.PEN
    three_hours = grid_columns[-1] - grid_columns[-2]
    assert abs(run.start - (grid_columns[-1] - three_hours * 2 / 3)) <= 1
    top, middle, bottom = grid_rows
    assert abs(rows[0] - (middle - (middle - top) * above_middle)) <= 1


@pytest.mark.parametrize("gap, stretches", [(HOUR, 1), (HOUR + 1, 2)])
def test_more_than_an_hour_between_readings_breaks_the_line(gap, stretches):
    history = [(NOW - 4 * HOUR, 10), (NOW - 4 * HOUR + gap, 10)]
    line = coloured(decode(temperature_graph(history, NOW)), graph.LINE)
    top = min(y for _, y in line)
    assert len(runs(sorted(x for x, y in line if y == top))) == stretches


def test_a_steep_change_leaves_no_hole_in_the_line():
    history = [(NOW - HOUR, -8), (NOW - HOUR + 600, 30), (NOW - HOUR + 1200, -8)]
    line = coloured(decode(temperature_graph(history, NOW)), graph.LINE)
    reached, waiting = set(), [min(line)]
    while waiting:
        x, y = waiting.pop()
        if (x, y) in line and (x, y) not in reached:
            reached.add((x, y))
            waiting += [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
    assert reached == line
    assert max(y for _, y in line) - min(y for _, y in line) > graph.HEIGHT // 2


@pytest.mark.parametrize("history", [
    [],
    [(NOW - 24 * HOUR - 1, 10)],  # older than the graph reaches back
    [(NOW + 1, 10)],  # not yet happened
])
def test_without_readings_of_the_period_the_frame_is_empty(history):
    picture = temperature_graph(history, NOW)
    pixels = decode(picture)
    assert not coloured(pixels, graph.LINE) and not coloured(pixels, graph.GRID)
    frame = coloured(pixels, graph.FRAME)
    edge = (graph.MARGIN, graph.WIDTH - 1 - graph.MARGIN)
    assert {(x, graph.HEIGHT // 2) for x in edge} <= frame
    assert picture == temperature_graph([], NOW)


def test_the_same_readings_give_the_same_bytes_in_any_order():
    history = [(NOW - 600 * k, (k * 7) % 23 - 5) for k in range(0, 144, 3)]
    assert temperature_graph(history, NOW) == temperature_graph(history[::-1], NOW)
