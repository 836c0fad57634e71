"""The monitor's help and About box as a user opens them: F1 hands the local help file to the
browser, and Ctrl+A shows the version and the dates of the installed definition files."""

from __future__ import annotations

import re
from pathlib import Path

from monitor_window import control, shown_form, texts
from probe_client import window_tree
from shell_capture import capture_browser


def focus_form(rig) -> None:
    rig.xdotool("windowfocus", rig.xdotool("search", "--name", "^Zorbit2$").split()[0])


def set_dates(install_dir: Path, thermometers: str, pages: str, servers: str) -> None:
    """Gives the installed definition files the dates given, each in its own section."""
    tpl = install_dir / "Data" / "tpl.ini"
    dates = iter([thermometers, servers])
    tpl.write_bytes(re.sub(rb"(?m)^D=.*$", lambda _: b"D=" + next(dates).encode("cp1250"),
                           tpl.read_bytes()))
    pwc = install_dir / "Data" / "pwc.ini"
    pwc.write_bytes(re.sub(rb"(?m)^D=.*$", b"D=" + pages.encode("cp1250"), pwc.read_bytes()))


def test_the_about_box_shows_the_version_and_the_definition_dates(rig, monitor, data_server,
                                                                  install_dir):
    set_dates(install_dir, "1. 2. 2026", "3.4.2026", "5. 6. 2026")
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert shown_form(rig) is not None
    focus_form(rig)
    rig.xdotool("key", "ctrl+a")

    box = rig.wait_until(lambda: window_tree(rig, "O programu...", wait=2), timeout=15)
    assert box is not None, "no About box"
    shown = texts(box)
    assert "Verze: 1.0.1.0" in shown
    for caption, value in [("Definice online zorbitů ze dne ", "1. 2. 2026"),
                           ("Definice počasí/webkamer ze dne ", "3.4.2026"),
                           ("Definice download serverů ze dne ", "5. 6. 2026"),
                           ("Downloader dat: ", "Gorlan 1.1.1.0")]:
        label, date = control(box, text=caption), control(box, text=value)
        assert abs(label["at"][1] - date["at"][1]) <= 2, (caption, value)  # on one line
        assert label["at"][0] + label["bounds"][2] <= date["at"][0], (caption, value)


def test_f1_opens_the_local_help_in_the_browser(rig, monitor, data_server, install_dir,
                                                  tmp_path):
    opened = capture_browser(rig, tmp_path)
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert shown_form(rig) is not None
    focus_form(rig)
    rig.xdotool("key", "F1")
    assert rig.wait_until(lambda: opened.exists() and opened.read_text(), timeout=20)
    target = opened.read_text().split()[0]
    assert target.replace("\\", "/").lower().endswith("zorbit2/data/index.html"), target
