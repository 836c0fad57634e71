"""The compact window as the user switches it: F7 gives a small translucent tool window that
stays on top, shows the readings panel over everything else and turns opaque for a while under
the pointer; the tray menu, or its item's key Ctrl+Alt+M, shrinks it to the bare panel; F7
again brings the normal window back where it was."""

from __future__ import annotations

from harness.build import ARTIFACTS
from harness.monitor_window import form_window, press, shown_form
from harness.tray import menu_open, new_tray_icon, point_at_icon, tray_icons

WS_CAPTION = 0xC00000
WS_THICKFRAME = 0x40000
WS_EX_TOPMOST = 0x8
WS_EX_TOOLWINDOW = 0x80
WS_EX_LAYERED = 0x80000
COMPACT = (182, 125)
MINIMAL = (182, 82)
NORMAL = (459, 465)


def switched_form(rig, size: tuple[int, int], done=lambda form: True) -> dict | None:
    """The form once it has the size and done(form) tells the switch's last step: the probe
    may look in while the monitor is still switching."""
    def switched():
        form = shown_form(rig)
        return form if form and tuple(form["bounds"][2:]) == size and done(form) else None
    return rig.wait_until(switched, timeout=15, interval=0.3)


def has_caption(form: dict) -> bool:
    return bool(int(form["style"], 16) & WS_CAPTION)


def readings_panel_on_top(form: dict) -> bool:
    """The top band lies over the status bar: the probe lists the children topmost first."""
    classes = [child["class"].lower() for child in form["children"] if child["visible"]]
    return classes.index("zorbitpanel") < classes.index("msctls_statusbar32")


def choose_minimal_size(rig, icon: str) -> None:
    """From the tray menu, which toggles it; then a click on the panel takes the keyboard
    back from the tray."""
    point_at_icon(rig, icon, "click", "3")
    assert menu_open(rig), "no tray menu"
    # "Aktualizovat", then "Minimální velikost", shown while the window is compact.
    rig.xdotool("key", "Down", "Down", "Return")
    rig.xdotool("mousemove", "--window", form_window(rig), "90", "40", "click", "1")


def take_keyboard(rig, process, size: tuple[int, int]) -> None:
    """Without a window manager a window without a frame gets the keyboard only from a click;
    the status bar's first panel, the clock, does nothing when clicked."""
    rig.xdotool("mousemove", "--window", form_window(rig, process), "10", str(size[1] - 5),
                "click", "1")


def test_the_compact_window_shrinks_to_the_panel_and_comes_back_to_its_size(rig, monitor,
                                                                              data_server):
    icons_before = tray_icons(rig)
    process = monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n[TinyTep]\nAlpha=150\n")
    assert shown_form(rig) is not None
    icon = new_tray_icon(rig, icons_before)
    assert icon, "no tray icon"

    press(rig, "F7")
    # The size comes before the translucency: the probe may see the one without the other.
    compact = switched_form(rig, COMPACT, lambda form: form.get("alpha") == 150)
    assert compact is not None, "no compact window"
    extended = int(compact["exstyle"], 16)
    assert extended & WS_EX_LAYERED and extended & WS_EX_TOOLWINDOW
    assert not int(compact["style"], 16) & WS_THICKFRAME, "the tool window can be resized"
    assert extended & WS_EX_TOPMOST  # the always-on-top option is on by default
    assert readings_panel_on_top(compact)
    rig.screenshot(ARTIFACTS / "monitor-compact.png", compact["bounds"])

    # The pointer over the panel makes the window opaque until the tick restores it.
    # Wine sees no move to where it last saw the pointer, hence the second step.
    rig.xdotool("mousemove", "--window", form_window(rig), "90", "45", "mousemove_relative",
                "1", "1")
    assert rig.wait_until(lambda: shown_form(rig)["alpha"] == 255, timeout=15), "not opaque"
    assert rig.wait_until(lambda: shown_form(rig)["alpha"] == 150, timeout=30), "not restored"

    choose_minimal_size(rig, icon)
    minimal = switched_form(rig, MINIMAL, lambda form: not has_caption(form))
    assert minimal is not None, "no minimal window without caption"
    assert minimal["bounds"][1] == compact["bounds"][1] + 43  # the bottom edge stays
    # Neither menu bar nor frame: the status bar, under the panel, ends the whole window.
    status = next(c for c in minimal["children"] if c["class"].lower() == "msctls_statusbar32")
    assert status["bounds"][1] + status["bounds"][3] == MINIMAL[1]

    choose_minimal_size(rig, icon)
    assert switched_form(rig, COMPACT, has_caption), "the minimal size was not undone"
    press(rig, "F7")
    normal = switched_form(rig, NORMAL)
    assert normal is not None, "the normal window did not come back"
    assert not int(normal["exstyle"], 16) & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)
    assert normal["bounds"][:2] == compact["bounds"][:2]

    # F7 also from the minimal size, whose menus are hidden but keep their keys; the normal
    # window comes back with its menu bar.
    press(rig, "F7")
    assert switched_form(rig, COMPACT, has_caption), "no compact window the second time"
    choose_minimal_size(rig, icon)
    assert switched_form(rig, MINIMAL, lambda form: not has_caption(form)), "no minimal window"
    take_keyboard(rig, process, MINIMAL)
    rig.xdotool("key", "F7")
    normal = switched_form(rig, NORMAL, has_caption)
    assert normal is not None, "F7 did not leave the minimal size"
    assert normal["bounds"][:2] == compact["bounds"][:2]

    # The tray item's key does what the item does while the window has the keyboard.
    rig.xdotool("key", "F7")
    assert switched_form(rig, COMPACT, has_caption), "no compact window the third time"
    take_keyboard(rig, process, COMPACT)
    rig.xdotool("key", "ctrl+alt+m")
    minimal = switched_form(rig, MINIMAL, lambda form: not has_caption(form))
    assert minimal is not None, "Ctrl+Alt+M did not shrink the window"
    assert minimal["bounds"][1] == compact["bounds"][1] + 43
    take_keyboard(rig, process, MINIMAL)
    rig.xdotool("key", "ctrl+alt+m")
    assert switched_form(rig, COMPACT, has_caption), "Ctrl+Alt+M did not undo the minimal size"
