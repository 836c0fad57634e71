"""A station's temperature over the last hours as a small picture without text: the page that
shows it says what its grid lines stand for."""

from __future__ import annotations

import math

from tools.png.writer import png_of_raw_rows

HOURS = 24
WIDTH, HEIGHT = 480, 160
MARGIN = 4  # background around the frame
INSET = 4  # plot background inside the frame, so that no line of the drawing runs into it
PEN = 2  # the temperature line's width; a point covers PEN × PEN pixels right and below it
# Where the pen's corner goes for the first and the last moment, the highest and lowest value.
LEFT = TOP = MARGIN + 1 + INSET
RIGHT = WIDTH - LEFT - PEN
BOTTOM = HEIGHT - TOP - PEN
GRID_DEGREES = 5
SMALLEST_SPAN = 2 * GRID_DEGREES
GRID_SECONDS = 3 * 3600
LONGEST_JOINED_GAP = 3600  # seconds; readings further apart are not joined by the line
BACKGROUND = (236, 236, 236)
PLOT = (255, 255, 255)
FRAME = (128, 128, 128)
GRID = (208, 208, 208)
LINE = (192, 0, 0)


def right_edge(now: int) -> int:
    """The moment the graphs end: the next full hour, so that the picture of a station with no
    new report stays the same file until then instead of moving with every run."""
    return -(-now // 3600) * 3600


def recent(history: list[tuple[int, int]], now: int, hours: int = HOURS) -> list[tuple[int, int]]:
    """The readings of the last hours up to now, oldest first."""
    return sorted(point for point in history if now - hours * 3600 <= point[0] <= now)


def grid_range(history: list[tuple[int, int]], now: int,
               hours: int = HOURS) -> tuple[int, int] | None:
    """The temperatures of the lowest and the highest horizontal grid line, which are the
    bottom and the top of the plot; None without readings."""
    values = [value for _, value in recent(history, now, hours)]
    return _span(values) if values else None


def _span(values: list[int]) -> tuple[int, int]:
    low = GRID_DEGREES * math.floor(min(values) / GRID_DEGREES)
    high = GRID_DEGREES * math.ceil(max(values) / GRID_DEGREES)
    if high - low < SMALLEST_SPAN:
        # All readings lie within one grid step: two steps around their middle keep them off
        # the plot's edges.
        middle = (min(values) + max(values)) / 2
        low = GRID_DEGREES * round((middle - SMALLEST_SPAN / 2) / GRID_DEGREES)
        high = low + SMALLEST_SPAN
    return low, high


class _Canvas:
    """The picture as bytes, three a pixel, drawn in filled rectangles."""

    def __init__(self, colour: tuple[int, int, int]):
        self.pixels = bytearray(bytes(colour) * (WIDTH * HEIGHT))

    def fill(self, left: int, top: int, right: int, bottom: int,
             colour: tuple[int, int, int]) -> None:
        """Paints the rectangle whose corners, both included, are (left, top), (right, bottom)."""
        run = bytes(colour) * (right - left + 1)
        for y in range(top, bottom + 1):
            start = 3 * (y * WIDTH + left)
            self.pixels[start:start + len(run)] = run

    def stroke(self, start: tuple[int, int], end: tuple[int, int]) -> None:
        """The line from start to end, start not right of end, column by column: each column
        takes the rows the line crosses between its left and right border."""
        (x0, y0), (x1, y1) = start, end
        if x0 == x1:
            self.fill(x0, min(y0, y1), x0 + PEN - 1, max(y0, y1) + PEN - 1, LINE)
            return
        slope = (y1 - y0) / (x1 - x0)
        for x in range(x0, x1 + 1):
            crossed = (round(y0 + slope * (max(x - 0.5, x0) - x0)),
                       round(y0 + slope * (min(x + 0.5, x1) - x0)))
            self.fill(x, min(crossed), x + PEN - 1, max(crossed) + PEN - 1, LINE)

    def png(self) -> bytes:
        row = 3 * WIDTH
        return png_of_raw_rows([bytes(self.pixels[y * row:(y + 1) * row])
                                for y in range(HEIGHT)])


def temperature_graph(history: list[tuple[int, int]], now: int, hours: int = HOURS) -> bytes:
    """The PNG picture of the readings (time, °C) of the last hours, now at the right: grid
    lines every 5 °C and every 3 hours back from now; without readings the empty frame."""
    canvas = _Canvas(BACKGROUND)
    canvas.fill(MARGIN, MARGIN, WIDTH - 1 - MARGIN, HEIGHT - 1 - MARGIN, FRAME)
    inside = (MARGIN + 1, MARGIN + 1, WIDTH - 2 - MARGIN, HEIGHT - 2 - MARGIN)
    canvas.fill(*inside, PLOT)
    points = recent(history, now, hours)
    if not points:
        return canvas.png()
    low, high = _span([value for _, value in points])
    seconds = hours * 3600

    def x_of(t: int) -> int:
        return LEFT + round((t - (now - seconds)) * (RIGHT - LEFT) / seconds)

    def y_of(value: int) -> int:
        return BOTTOM - round((value - low) * (BOTTOM - TOP) / (high - low))

    for back in range(0, seconds + 1, GRID_SECONDS):
        x = x_of(now - back)
        canvas.fill(x, inside[1], x, inside[3], GRID)
    for value in range(low, high + 1, GRID_DEGREES):
        y = y_of(value)
        canvas.fill(inside[0], y, inside[2], y, GRID)
    previous: tuple[int, tuple[int, int]] | None = None
    for t, value in points:
        here = (x_of(t), y_of(value))
        joined = previous is not None and t - previous[0] <= LONGEST_JOINED_GAP
        canvas.stroke(previous[1] if joined else here, here)
        previous = (t, here)
    return canvas.png()
