"""The monitor's pages, help and About box as a user opens them: the chosen webcam page is
loaded with its time stamp and refreshed until a menu page replaces it, "Aktualizovat" brings
it back; a page the pane refuses stops the refresh of the one before, and its refusal stays in
the status bar until another page is chosen; F1 hands the local help file to the browser, and
Ctrl+A shows the version and the dates of the installed definition files in a box that Enter
closes; the engine the user chose for the pane stays, and a registry that refuses one brings no
box."""

from __future__ import annotations

import re
import time
import urllib.request
from datetime import datetime
from pathlib import Path

from harness.build import ARTIFACTS
from harness.installation import (BROWSER_EMULATION_KEY, MONITOR_FILE, browser_engine_refused,
                                  registry_value, set_browser_engine)
from harness.monitor_window import (choose_in_list, control, point_at, press, readings_shown,
                                    shown_form, status_panels, texts, visible_windows)
from harness.probe_client import window_tree
from harness.shell_capture import capture_browser


def set_dates(install_dir: Path, thermometers: str, pages: str, servers: str) -> None:
    """Gives the installed definition files the dates given, each in its own section."""
    tpl = install_dir / "Data" / "tpl.ini"
    dates = iter([thermometers, servers])
    tpl.write_bytes(re.sub(rb"(?m)^D=.*$", lambda _: b"D=" + next(dates).encode("cp1250"),
                           tpl.read_bytes()))
    pwc = install_dir / "Data" / "pwc.ini"
    pwc.write_bytes(re.sub(rb"(?m)^D=.*$", b"D=" + pages.encode("cp1250"), pwc.read_bytes()))


def about_box(rig, visible: bool) -> dict | None:
    def state():
        box = window_tree(rig, "O programu...", wait=2)
        return box if box and box["visible"] == visible else None
    return rig.wait_until(state, timeout=15)


def test_the_about_box_shows_the_version_and_the_definition_dates_and_enter_closes_it(
        rig, monitor, data_server, install_dir):
    set_dates(install_dir, "1. 2. 2026", "3.4.2026", "5. 6. 2026")
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert shown_form(rig) is not None
    press(rig, "ctrl+a")

    box = about_box(rig, visible=True)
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
    rig.screenshot(ARTIFACTS / "monitor-about.png", box["bounds"])

    # OK is the box's default button, whichever control has the keyboard.
    rig.xdotool("search", "--onlyvisible", "--name", "^O programu", "windowfocus")
    rig.xdotool("key", "Return")
    assert about_box(rig, visible=False) is not None, "Enter did not close the About box"


def test_f1_opens_the_local_help_in_the_browser(rig, monitor, data_server, install_dir,
                                                  tmp_path):
    opened = capture_browser(rig, tmp_path)
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert shown_form(rig) is not None
    press(rig, "F1")
    assert rig.wait_until(lambda: opened.exists() and opened.read_text(), timeout=20)
    target = opened.read_text().split()[0]
    assert target.replace("\\", "/").lower().endswith("zorbit2/data/index.html"), target


WEBCAM = re.compile(r"^/webcam/petrin\.html\?cas=(\d{14})$")


def test_the_chosen_page_is_refreshed_until_a_menu_page_and_comes_back(rig, monitor, data_server,
                                                                      install_dir):
    # The pages as the data server publishes them, with its own address in them; the fifth,
    # a webcam page, is stamped to the second and refreshed every 2 seconds.
    pwc = urllib.request.urlopen(data_server.url("pwc.ini")).read()
    (install_dir / "Data" / "pwc.ini").write_bytes(pwc)
    monitor(f"[Main]\nWCmInt=2\nPocWebCam=4\n[Obecne]\nServer={data_server.url('')}\n"
            "CheckVer=0\n")

    def webcam_loads() -> list[str]:
        return [m.group(1) for path in data_server.requests() if (m := WEBCAM.match(path))]

    assert rig.wait_until(lambda: len(webcam_loads()) >= 2, timeout=30), data_server.requests()
    stamp = datetime.strptime(webcam_loads()[0], "%Y%m%d%H%M%S")
    assert abs((datetime.now() - stamp).total_seconds()) < 120, stamp

    form = shown_form(rig)
    press(rig, "ctrl+m")
    assert rig.wait_until(lambda: "/soft/zorbit/mapazorbitu.html" in data_server.requests(),
                          timeout=15)
    loads = len(webcam_loads())
    time.sleep(5)  # two and a half refresh intervals
    assert len(webcam_loads()) == loads, "the webcam page was refreshed over the map"

    point_at(rig, form, control(form, text="Aktualizovat", cls="Button"), None, None, "click", "1")
    assert rig.wait_until(lambda: len(webcam_loads()) > loads, timeout=15)


def test_a_refused_page_stops_the_refresh_and_its_refusal_stays_until_another_choice(
        rig, monitor, data_server, install_dir, tmp_path):
    handed_on = capture_browser(rig, tmp_path)
    base = data_server.url("")
    (install_dir / "Data" / "pwc.ini").write_bytes(
        (f"[Main]\r\n1N=Petřín\r\n1C={base}webcam/petrin.html\r\n1T=1\r\n"
         "2N=Skript\r\n2C=javascript:alert(1)\r\n").encode("cp1250"))
    # The webcam loaded anew every second, the other page every 30 minutes; readings only
    # when asked for.
    monitor(f"[Main]\nWCmInt=1\nPocWebCam=0\nTepInt=0\n[Obecne]\nServer={base}\nCheckVer=0\n")

    def loads() -> int:
        return data_server.requests().count("/webcam/petrin.html")

    assert readings_shown(rig) is not None, "no readings shown"
    assert rig.wait_until(lambda: loads() >= 2, timeout=30), data_server.requests()

    choose_in_list(rig, "Petřín", "Down")
    refusal = "Adresa „javascript:alert(1)“ není platná adresa stránky, stránka se nezobrazí."
    assert rig.wait_until(lambda: status_panels(shown_form(rig))[2] == refusal, timeout=15), \
        status_panels(shown_form(rig))
    time.sleep(2)  # a reload asked for before the choice may still be on its way
    loaded = loads()

    # New readings, asked for with F5: the second panel takes their time, the third keeps
    # the refusal.
    delivered_before = status_panels(shown_form(rig))[1]
    press(rig, "F5")
    assert rig.wait_until(lambda: status_panels(shown_form(rig))[1] != delivered_before,
                          timeout=30), "no readings delivered"
    assert status_panels(shown_form(rig))[2] == refusal
    time.sleep(3)  # three refresh intervals
    assert loads() == loaded, "the page before the refused one was refreshed"

    choose_in_list(rig, "Skript", "Up")
    assert rig.wait_until(lambda: loads() >= loaded + 2, timeout=30), data_server.requests()
    assert status_panels(shown_form(rig))[2].startswith("Naměřeno v ")
    assert not handed_on.exists(), handed_on.read_text()


def test_the_pane_keeps_the_browser_engine_the_user_chose(rig, monitor):
    set_browser_engine(rig, MONITOR_FILE, 9000)
    try:
        # Offline: no readings to wait for; the engine is settled before the window shows.
        monitor("[Obecne]\nOffline=1\n")
        assert shown_form(rig), "the monitor showed no window"
        assert registry_value(rig, BROWSER_EMULATION_KEY, MONITOR_FILE) == 9000
    finally:
        set_browser_engine(rig, MONITOR_FILE, None)


def test_a_registry_that_refuses_the_browser_engine_brings_no_box(rig, monitor):
    with browser_engine_refused(rig):
        monitor("[Obecne]\nOffline=1\n")
        form = shown_form(rig)
        # A box shown while the form is made has no caption yet.
        assert visible_windows(rig, "#32770") == []
        assert form, "the monitor showed no window"
        assert registry_value(rig, BROWSER_EMULATION_KEY, MONITOR_FILE) is None
