"""Reads a message box of another process as a user sees it, icon kind included, and closes it.

The probe tells whether a box has an icon, not which: the kind is read from the screen, where
the system's stop icon is red, its information icon blue and its warning icon yellow."""

from __future__ import annotations

import re
import subprocess

from harness.probe_client import message_box, window_tree

# A pixel counts for a colour when it is clearly that colour; the rest of a box is grey,
# white and black.
ICON_COLOURS = {
    "stop": lambda r, g, b: r > 170 and g < 110 and b < 110,
    "information": lambda r, g, b: b > 150 and b - r > 60,
    "warning": lambda r, g, b: r > 180 and g > 140 and b < 90,
}
MIN_ICON_PIXELS = 40


def screen_pixels(rig, bounds: list[int]) -> list[tuple[int, int, int]]:
    """The colours of the pixels on screen in `bounds` (left, top, width, height), by rows."""
    left, top, width, height = bounds
    ppm = subprocess.run(
        ["import", "-display", rig.display, "-window", "root", "-crop",
         f"{width}x{height}+{left}+{top}", "+repage", "-depth", "8", "ppm:-"],
        capture_output=True, check=True, timeout=30).stdout
    # P6 header: magic, width, height, maximum, each followed by one blank.
    fields = ppm.split(maxsplit=4)
    data = fields[4]
    return [tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)]


def extended_regex_literal(text: str) -> str:
    """`text` as a POSIX extended regular expression (xdotool's) that matches only it."""
    return re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", text)


def raise_window(rig, caption: str) -> None:
    """Brings the windows of this caption over the others on the screen: a window that opened
    after the box (a program started again beside it) may cover it."""
    try:
        found = rig.xdotool("search", "--name", f"^{extended_regex_literal(caption)}$")
    except subprocess.CalledProcessError:  # none: the box has gone already
        return
    for window in found.split():
        rig.xdotool("windowraise", window)


def icon_kind(rig, caption: str) -> str | None:
    tree = window_tree(rig, caption, wait=0)
    if tree is None:
        return None
    raise_window(rig, caption)
    pixels = screen_pixels(rig, tree["bounds"])
    counts = {kind: sum(1 for p in pixels if matches(*p)) for kind, matches in ICON_COLOURS.items()}
    kind, count = max(counts.items(), key=lambda item: item[1])
    return kind if count >= MIN_ICON_PIXELS else None


def answer_box(rig, caption: str, wait: float = 15.0, before_answer=None) -> dict | None:
    """The box with this caption, its "icon" the kind seen ("stop", "information", "warning"
    or None); then OK is pressed. `before_answer()` runs while the box is still open."""
    box = message_box(rig, caption, wait=wait)
    if box is None:
        return None
    box["icon"] = icon_kind(rig, caption) if box["icon"] else None
    if before_answer is not None:
        before_answer()
    answered = message_box(rig, caption, press="OK", wait=5)
    box["closed"] = answered is not None and answered["closed"]
    return box
