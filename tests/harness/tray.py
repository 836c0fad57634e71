"""The tray as the rig shows it, and the pointer put on its icons."""

from __future__ import annotations

from harness.monitor_window import visible_windows
from harness.probe_client import window_tree

# Without a taskbar on the rig's desktop, Wine keeps the icons in a window of its own.
TRAY = "Wine System Tray"
# The class of a popup menu: a tray icon's, or a window's system menu.
MENU = "#32768"


def tray_icons(rig) -> dict[str, dict]:
    """The icons in the tray by window handle: an icon keeps its handle while it stays."""
    tray = window_tree(rig, TRAY, wait=0)
    children = tray["children"] if tray else []
    return {icon["hwnd"]: icon for icon in children if icon["class"] == "__winex11_tray_icon"}


def icon_on_screen(rig, icon: str) -> list[int]:
    """The icon's bounds on the screen: its place in the tray window, from where X shows that
    window (Wine reports the window itself at the screen's corner)."""
    tray = rig.xdotool("search", "--name", f"^{TRAY}$").split()[0]
    geometry = dict(line.split("=") for line in
                    rig.xdotool("getwindowgeometry", "--shell", tray).split())
    left, top, width, height = tray_icons(rig)[icon]["bounds"]
    return [int(geometry["X"]) + left, int(geometry["Y"]) + top, width, height]


def new_tray_icon(rig, before: dict[str, dict]) -> str | None:
    """The handle of an icon that has come into the tray since `before` was taken."""
    new = rig.wait_until(lambda: set(tray_icons(rig)) - set(before), timeout=30, interval=0.5)
    return next(iter(new)) if new else None


def point_at_icon(rig, icon: str, *actions: str) -> None:
    """Moves the pointer onto the icon, then does the xdotool actions given there."""
    tray = rig.xdotool("search", "--name", f"^{TRAY}$").split()[0]
    left, top, width, height = tray_icons(rig)[icon]["bounds"]
    rig.xdotool("mousemove", "--window", tray, str(left + width // 2), str(top + height // 2),
                *actions)


def menu_open(rig) -> bool:
    """Whether a popup menu shows, once it does or a moment has passed."""
    return bool(rig.wait_until(lambda: visible_windows(rig, MENU)))
