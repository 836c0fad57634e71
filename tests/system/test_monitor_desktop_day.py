"""The monitor through a desktop's day: readings that grow old grey its tray icon until the
next record, a wake from sleep brings fresh readings, and log-off keeps the settings the user
asked to keep."""

from __future__ import annotations

from pathlib import Path

import pytest

from harness.boxes import screen_pixels
from harness.data_server import DataServer
from harness.monitor_window import readings_shown, shown_form
from harness.probe_client import send_message
from harness.tool_clients import tool
from harness.tray import icon_on_screen, new_tray_icon, tray_icons
from harness.wine_rig import windows_path

WM_QUERYENDSESSION, WM_ENDSESSION = 0x0011, 0x0016
WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC = 0x0218, 0x0012
# Refresh every minute, so that three missed refreshes take three minutes; no server
# answers, but neither time-outs nor switches end in the offline mode meanwhile.
STALE_AFTER_A_MINUTE = ("[Main]\nTepInt=1\n[ZiskDat]\nTimeout=99\nTimeoutRetry=99\n"
                        "[Obecne]\nServer=http://127.0.0.1:9/\nStartTep=0\n")
RECORD = "Praha|270|5||Jasno|5||Naměřeno v 8:15|Zítra hezky|http://p/"


def deliver(rig, folder: Path, record: str) -> None:
    """The record set into the monitor's receiving control, as the downloader sets one."""
    records = folder / "records.txt"
    records.write_bytes(record.encode("cp1250") + b"\r\n")
    result = rig.run(tool(rig, "readings_sender"), "Zorbit2", windows_path(records), timeout=60)
    assert result.returncode == 0, result.stdout + result.stderr


def icon_look(rig, icon: str) -> str:
    """"grey" when the icon's square is a neutral grey, "coloured" when it has a colour."""
    pixels = screen_pixels(rig, icon_on_screen(rig, icon))
    coloured = sum(1 for r, g, b in pixels if max(r, g, b) - min(r, g, b) > 40)
    grey = sum(1 for r, g, b in pixels if max(r, g, b) - min(r, g, b) < 8 and 70 < r < 120)
    return "grey" if grey > len(pixels) // 3 and coloured == 0 else "coloured"


def test_readings_three_refreshes_old_grey_the_tray_icon_until_the_next(rig, monitor, tmp_path):
    before = tray_icons(rig)
    monitor(STALE_AFTER_A_MINUTE)
    icon = new_tray_icon(rig, before)
    assert icon and shown_form(rig)
    deliver(rig, tmp_path, RECORD)
    assert icon_look(rig, icon) == "coloured"

    # Three refreshes missed: past three minutes, checked each second.
    assert rig.wait_until(lambda: icon_look(rig, icon) == "grey", timeout=240, interval=5), \
        "the icon stayed coloured"
    deliver(rig, tmp_path, RECORD.replace("|5||Naměřeno", "|6||Naměřeno"))
    assert rig.wait_until(lambda: icon_look(rig, icon) == "coloured", timeout=10)


def readings_requests(server: DataServer) -> int:
    return sum(1 for path in server.requests() if "/online/" in path)


def test_a_wake_from_sleep_brings_a_readings_request(rig, monitor, data_server):
    monitor(f"[Obecne]\nServer={data_server.url('')}\n")
    form = readings_shown(rig)
    assert form, "no readings at start"
    asked = readings_requests(data_server)

    assert send_message(rig, form["hwnd"], WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC) == 1
    assert rig.wait_until(lambda: readings_requests(data_server) > asked, timeout=75,
                          interval=1), "no readings request after the wake"


@pytest.mark.parametrize("save_on_exit", [True, False], ids=["save on exit", "no save"])
def test_log_off_saves_the_settings_only_when_asked_and_clears_the_tray(
        rig, monitor, install_dir, save_on_exit):
    before = tray_icons(rig)
    monitor(f"[Main]\nTepInt=17\n[Obecne]\nServer=http://127.0.0.1:9/\nStartTep=0\n"
            f"SaveExit={int(save_on_exit)}\n")
    icon = new_tray_icon(rig, before)
    form = shown_form(rig)
    assert icon and form
    settings = install_dir / "zorbit2.ini"
    written = settings.read_bytes()

    assert send_message(rig, form["hwnd"], WM_QUERYENDSESSION, 0) == 1
    send_message(rig, form["hwnd"], WM_ENDSESSION, 1)

    if save_on_exit:
        saved = settings.read_bytes()
        assert saved != written and b"TepInt=17" in saved and b"Alpha=" in saved
    else:
        assert settings.read_bytes() == written
    assert rig.wait_until(lambda: icon not in tray_icons(rig), timeout=10), "the icon stayed"
