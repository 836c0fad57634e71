"""The monitor as a user runs it: the sample station's readings arrive through the real
downloader within seconds, with the data server gone it tries the next server and falls back
to offline mode, and a start-up that meets bad definitions or settings still ticks."""

from __future__ import annotations

import re

import pytest

from harness.build import ARTIFACTS
from harness.monitor_window import readings_shown, shown_form, status_panels, texts
from harness.probe_client import message_box, window_tree

WIND = re.compile(r"^\d+° \(\d+,\d+m/s\)$")


def test_a_fresh_start_shows_the_sample_readings(rig, monitor, data_server):
    monitor(f"[Obecne]\nServer={data_server.url('')}\n")

    tree = readings_shown(rig)
    assert tree is not None, "no readings shown"
    shown = texts(tree)
    assert "Praha-Ruzyně" in shown and any(WIND.match(text) for text in shown)
    assert status_panels(tree)[2].startswith("Naměřeno v ")
    # The stored thermometer's choice and the download after start: two requests, run by two
    # downloaders, so the second may come a moment after the first readings are shown.
    assert rig.wait_until(lambda: data_server.requests().count("//online/praha.php") == 2)
    rig.screenshot(ARTIFACTS / "monitor-readings.png", tree["bounds"])


def test_without_a_server_it_switches_servers_then_goes_offline(rig, monitor):
    # The installed server list holds 127.0.0.1:8765 and 127.0.0.1:9, where nothing listens
    # in the tests. A switch writes "Zkouším" and the next server, and the request it starts
    # at once overwrites that with "Stahuji data z" and the same server.
    monitor("[ZiskDat]\nTimeout=1\nTimeoutRetry=2\n[Obecne]\nServer=http://127.0.0.1:9/\n")
    seen = []

    def offline():
        seen.append(status_panels(window_tree(rig, "Zorbit2", wait=10))[2])
        return seen[-1] == "Nelze stáhnout požadovaná data."

    assert rig.wait_until(offline, timeout=40, interval=0.2), f"no fallback; statuses: {seen}"
    # A snapshot reads the caption before the status bar, so it may straddle the fallback.
    assert window_tree(rig, "Zorbit2 [Offline]", wait=5) is not None
    assert "Stahuji data z http://127.0.0.1:8765/..." in seen


@pytest.mark.parametrize("thermometers, stored, error", [
    ("1N=Bez zdroje\n", "", "Vybraný online teploměr nemá v definicích zdroj dat, data nelze "
     "stáhnout."),
    ("1N=Praha-Ruzyně\n1C=/online/praha.php\n", "[Main]\nOnLineTep=7\n", None),
], ids=["entry without its source", "stored choice beyond the list"])
def test_a_start_up_that_meets_bad_definitions_still_ticks(rig, monitor, install_dir,
                                                           data_server, thermometers, stored,
                                                           error):
    (install_dir / "Data" / "tpl.ini").write_bytes(
        f"[Main]\n{thermometers}[Servery]\nS1={data_server.url('')}\n"
        .replace("\n", "\r\n").encode("cp1250"))
    monitor(f"{stored}[Obecne]\nServer={data_server.url('')}\nStartTep=0\nCheckVer=0\n")

    box = message_box(rig, "Zorbit2", press="OK", wait=15 if error else 3)
    assert (box and box["text"]) == error
    clock = status_panels(shown_form(rig))[0]
    assert rig.wait_until(lambda: status_panels(shown_form(rig, wait=2))[0] != clock,
                          timeout=5), "the clock stands still"
    assert message_box(rig, "Zorbit2", wait=1) is None
    assert data_server.requests().count("//online/praha.php") == 0
