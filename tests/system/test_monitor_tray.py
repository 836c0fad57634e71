"""The monitor in the tray, driven as a user does: the icon's hint tells the reading the
window shows; minimised, the monitor lives only in the tray until the tray menu or a double
click brings it back; and the icon comes back when the shell restarts."""

from __future__ import annotations

import re
import time

import pytest

from harness.build import ARTIFACTS
from harness.monitor_window import form_window, shown_form, tooltips
from harness.probe_client import find_control, restart_shell, top_level_windows
from harness.tray import menu_open, new_tray_icon, point_at_icon, tray_icons

HINT = re.compile(r"Zorbit (?P<station>.+) \((?P<temperature>-?\d+°C)\)\n"
                  r"(?P<cloudiness>.+)\nVítr (?P<wind>\d+° \(\d+,\d+m/s\))")
# The monitor's only icon, as its tray window registers it with the shell.
ICON_ID = 1
WS_MINIMIZE = 0x20000000


def hint_of(rig, icon: str) -> str | None:
    """The tooltip that appears while the pointer rests on the icon. Wine sees no move to
    where it last saw the pointer, hence the second step; and the pointer leaves while the
    tooltip still shows: a tooltip that timed out misses the leaving, and would not show again
    on the next visit."""
    point_at_icon(rig, icon, "mousemove_relative", "1", "1")
    shown = rig.wait_until(lambda: tooltips(rig), timeout=10, interval=0.2)
    rig.xdotool("mousemove", "0", "400")
    assert rig.wait_until(lambda: not tooltips(rig)), "the tooltip stays after the pointer left"
    return shown[0] if shown else None


def restored_form(rig) -> dict | None:
    """The monitor's form when it is on screen and not minimised."""
    form = shown_form(rig, wait=0)
    return form if form and not int(form["style"], 16) & WS_MINIMIZE else None


def hidden_form(rig) -> bool:
    return any(w["class"] == "ZorbitForm" and w["text"] == "Zorbit2" and not w["visible"]
               for w in top_level_windows(rig))


def reading_hint(rig, icon: str) -> re.Match | None:
    """The icon's hint once it tells a reading, each part as the form shows it."""
    hint = HINT.fullmatch(hint_of(rig, icon) or "")
    form = restored_form(rig)
    if hint and form and all(find_control(form, text=part) for part in hint.groups()):
        return hint
    return None


@pytest.fixture
def icon(rig, monitor, data_server) -> str:
    """The monitor started with the sample data server; the handle of its icon in the tray."""
    before = tray_icons(rig)
    monitor(f"[Obecne]\nServer={data_server.url('')}\n")
    new = new_tray_icon(rig, before)
    assert new, "the monitor put no icon in the tray"
    return new


def test_the_hint_tells_the_reading_the_window_shows(rig, icon):
    hint = rig.wait_until(lambda: reading_hint(rig, icon), timeout=40, interval=0.5)
    assert hint is not None, f"the hint {hint_of(rig, icon)!r} tells no reading the form shows"
    assert hint["station"] == "Praha-Ruzyně"


def minimise(rig, form: dict) -> None:
    """Through the window's system menu; the rig's desktop has no title bars to click."""
    _, _, width, height = form["bounds"]
    rig.xdotool("mousemove", "--window", form_window(rig), str(width // 2), str(height // 2),
                "click", "1")
    rig.xdotool("key", "alt+space")
    assert menu_open(rig), "no system menu"
    rig.xdotool("key", "n")  # "Minimalizovat"


def restore_from_menu(rig, icon: str) -> None:
    point_at_icon(rig, icon, "click", "3")
    assert menu_open(rig), "no tray menu"
    rig.screenshot(ARTIFACTS / "monitor-tray-menu.png")
    # "Aktualizovat", "Obnovit", the separator, "Konec": the others stay hidden.
    rig.xdotool("key", "Down", "Down", "Return")


def restore_by_double_click(rig, icon: str) -> None:
    point_at_icon(rig, icon, "click", "--repeat", "2", "--delay", "80", "1")


@pytest.mark.parametrize("restore", [restore_from_menu, restore_by_double_click],
                         ids=["tray menu Obnovit", "double click"])
def test_minimised_it_lives_in_the_tray_until_restored(rig, icon, restore):
    form = rig.wait_until(lambda: restored_form(rig), timeout=30, interval=0.5)
    assert form is not None, "the form did not appear"
    # Twice: a restored monitor must minimise to the tray again.
    for _ in range(2):
        minimise(rig, form)
        assert rig.wait_until(lambda: hidden_form(rig)), "the minimised form is still shown"
        assert icon in tray_icons(rig)

        restore(rig, icon)
        restored = rig.wait_until(lambda: restored_form(rig), timeout=10)
        assert restored is not None, "the form did not come back"
        assert restored["bounds"] == form["bounds"]


def test_the_icon_comes_back_when_the_shell_restarts(rig, icon):
    hint = rig.wait_until(lambda: reading_hint(rig, icon), timeout=40, interval=0.5)
    assert hint is not None
    owner = next(w for w in top_level_windows(rig)
                 if w["class"] == "ZorbitTray" and w["pid"] == restored_form(rig)["pid"])

    before = set(tray_icons(rig))

    assert restart_shell(rig, owner["hwnd"], ICON_ID), "the shell held no icon of the monitor"

    back = rig.wait_until(lambda: set(tray_icons(rig)) - before, timeout=10)
    assert back, "the icon did not come back"
    assert icon not in tray_icons(rig)
    assert hint_of(rig, back.pop()) == hint[0]


def test_started_minimised_it_goes_to_the_tray_and_comes_back_from_it(rig, monitor,
                                                                     data_server):
    before = tray_icons(rig)
    monitor(f"[Obecne]\nServer={data_server.url('')}\nStartMin=1\nCheckVer=0\n")
    icon = new_tray_icon(rig, before)
    assert icon, "the monitor put no icon in the tray"
    # It may show for a moment; then only the tray holds it.
    assert rig.wait_until(lambda: hidden_form(rig), timeout=15), "the window stays on screen"
    time.sleep(2)
    assert hidden_form(rig) and restored_form(rig) is None, "the window came back by itself"

    restore_by_double_click(rig, icon)
    assert rig.wait_until(lambda: restored_form(rig), timeout=10), "the form did not come back"
