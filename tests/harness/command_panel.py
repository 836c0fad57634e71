"""The settings panel's command box as a user works it: F8 opens the panel, a command typed
into the box runs with Enter, and its reply comes in a message box."""

from __future__ import annotations

from harness.monitor_window import control, focus_form, point_at, shown_form
from harness.probe_client import message_box


def open_panel(rig) -> dict:
    """The form once F8 has opened the settings panel."""
    focus_form(rig)
    rig.xdotool("key", "F8")
    form = rig.wait_until(lambda: (f := shown_form(rig)) and command_box(f)["visible"] and f,
                          timeout=15, interval=0.3)
    assert form, "the panel did not open"
    return form


def command_box(form: dict) -> dict:
    return control(form, cls="ComboBox", within=" Příkazová řádka ")


def run_command(rig, form: dict, command: str) -> None:
    """Types the command into the box's edit and releases Enter over it."""
    point_at(rig, form, command_box(form), 20, None, "click", "1")
    rig.xdotool("type", command)
    rig.xdotool("key", "Return")


def reply(rig) -> str | None:
    box = message_box(rig, "Informace", press="OK", wait=10)
    return box and box["text"]
