"""The monitor's main window as the probe reports it, and the pointer put on its controls."""

from __future__ import annotations

import re

from harness.probe_client import message_box, top_level_windows, window_tree

FORM_CLASS = "ZorbitForm"
TEMPERATURE = re.compile(r"^-?\d+°C$")


def shown_form(rig, wait: float = 10) -> dict | None:
    """The form's tree once it is the window found: the application's hidden window has the
    same caption, and a probe run may meet that one first."""
    def form():
        tree = window_tree(rig, "Zorbit2", wait=2)
        return tree if tree and tree["class"] == FORM_CLASS and tree["visible"] else None
    return rig.wait_until(form, timeout=wait, interval=0.3)


def readings_shown(rig, wait: float = 30) -> dict | None:
    """The form once it shows a reading's temperature."""
    def reading():
        form = shown_form(rig)
        return form if form and any(TEMPERATURE.match(t) for t in texts(form)) else None
    return rig.wait_until(reading, timeout=wait, interval=0.5)


def visible_windows(rig, cls: str) -> list[dict]:
    return [w for w in top_level_windows(rig) if w["class"] == cls and w["visible"]]


def tooltips(rig) -> list[str]:
    """The texts of the tooltips on screen."""
    return [w["text"] for w in visible_windows(rig, "tooltips_class32") if w["text"]]


def texts(tree: dict) -> list[str]:
    return [tree["text"]] + [text for child in tree["children"] for text in texts(child)]


def status_panels(tree: dict | None) -> list[str]:
    """The status bar's texts; empty ones while the form is not the window found."""
    for node in walk(tree) if tree else []:
        if node["class"].lower() == "msctls_statusbar32":
            return node["parts"]
    return ["", "", ""]


def walk(tree: dict, left: int = 0, top: int = 0, path: tuple[str, ...] = ()):
    """Every node, with "at": its place in the form's client area, and "path": the texts of
    the windows it lies in."""
    for child in tree["children"]:
        x, y = child["bounds"][0] + left, child["bounds"][1] + top
        yield {**child, "at": (x, y), "path": path}
        yield from walk(child, x, y, path + (child["text"],))


def controls(tree: dict, text: str | None = None, cls: str | None = None,
             within: str | None = None) -> list[dict]:
    """The controls of the class and text given, inside the window of text `within`, topmost
    first."""
    return [node for node in walk(tree)
            if (text is None or node["text"] == text) and (cls is None or node["class"] == cls)
            and (within is None or within in node["path"])]


def control(tree: dict, text: str | None = None, cls: str | None = None,
            within: str | None = None) -> dict:
    found = controls(tree, text, cls, within)
    if not found:
        raise LookupError(f"no control {cls} {text!r} within {within!r} in the form")
    return found[0]


def client_origin(tree: dict) -> tuple[int, int]:
    """The screen point of the client area's corner: the frame is as wide on every side, and
    the caption and the menu bar lie above the client area, which the status bar ends."""
    left, top, width, height = tree["bounds"]
    client_width = max(c["bounds"][0] + c["bounds"][2] for c in tree["children"] if c["visible"])
    status = next(c for c in tree["children"] if c["class"].lower() == "msctls_statusbar32")
    client_height = status["bounds"][1] + status["bounds"][3]
    border = (width - client_width) // 2
    return left + border, top + height - border - client_height


def form_window(rig, process=None) -> str:
    """The form's X window, for xdotool; "Zorbit2 [Offline]" too. Given the monitor's process,
    only its own window: another program's window may bear the same caption."""
    owner = ["--pid", str(process.pid)] if process else []
    return rig.xdotool("search", "--onlyvisible", *owner, "--name", "^Zorbit2").split()[0]


def focus_form(rig) -> None:
    """Gives the form the keyboard, for the keys a test presses next."""
    rig.xdotool("windowfocus", form_window(rig))


def point_at(rig, tree: dict, node: dict, dx: int | None = None, dy: int | None = None,
             *actions: str) -> None:
    """Puts the pointer on the control (its centre unless told) and does the xdotool actions."""
    origin = client_origin(tree)
    x = node["at"][0] + (node["bounds"][2] // 2 if dx is None else dx)
    y = node["at"][1] + (node["bounds"][3] // 2 if dy is None else dy)
    rig.xdotool("mousemove", str(origin[0] + x), str(origin[1] + y), *actions)


def choose_in_list(rig, shown: str, *keys: str) -> None:
    """Opens the form's drop-down list that shows `shown`, moves in it with the keys given
    ("Down", "Up") and takes the item reached with Enter."""
    form = shown_form(rig)
    point_at(rig, form, control(form, cls="ComboBox", text=shown), None, None, "click", "1")
    rig.xdotool("key", *keys, "Return")


def press(rig, *keys: str) -> None:
    """Gives the form the keyboard and presses the keys, one after another."""
    focus_form(rig)
    for key in keys:
        rig.xdotool("key", key)


def answer(rig, button: str, question: str, wait: float = 30) -> None:
    """Presses the button of the monitor's question box, once the box asks this question."""
    asked = message_box(rig, "Potvrzení", press=button, wait=wait)
    assert asked and asked["text"].replace("\r\n", "\n") == question, asked
