"""The monitor as a user runs it: the sample station's readings arrive through the real
downloader within seconds, with the data server gone it tries the next server and falls back
to offline mode, a start-up that meets bad definitions or settings still ticks, and one that
could not read the thermometers keeps the stored choices when it saves on closing."""

from __future__ import annotations

import re

import pytest

from harness.build import ARTIFACTS
from harness.ini_text import read_ini
from harness.monitor_window import (press, readings_shown, shown_form, status_panels, texts,
                                    walk)
from harness.probe_client import ProbeError, message_box, window_tree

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


def chosen(form: dict | None) -> list[str]:
    """What the form's thermometer and page lists show; nothing without a form."""
    return [node["text"] for node in walk(form)
            if node["class"] == "ComboBox" and " Zdrojová data " in node["path"]] if form else []


@pytest.mark.parametrize("thermometers", ["absent", "held"])
def test_closing_after_a_start_without_thermometers_keeps_the_stored_choices(
        rig, monitor, install_dir, data_server, held_files, thermometers):
    definitions = install_dir / "Data" / "tpl.ini"
    whole = definitions.read_bytes()
    holder = None
    if thermometers == "absent":
        definitions.unlink()
    else:
        # Held without sharing, as a backup tool may hold it: it cannot be read, and neither
        # list is filled.
        holder = held_files(definitions)
    settings = install_dir / "zorbit2.ini"
    process = monitor(f"[Main]\nOnLineTep=3\nPocWebCam=2\n[Obecne]\n"
                      f"Server={data_server.url('')}\nSaveExit=1\nCheckVer=0\n")

    def form_once_reported():
        # Each read of a held file is reported in a box of its own before the form shows.
        try:
            if message_box(rig, "Zorbit2", press="OK", wait=1):
                return None
        except ProbeError:  # a box met while it is being made, without its button yet
            return None
        return shown_form(rig, wait=1)

    shown = chosen(rig.wait_until(form_once_reported, timeout=60))
    assert shown and shown[0] == "", shown

    press(rig, "ctrl+q")
    process.wait(timeout=30)
    stored = read_ini(settings)["Main"]
    assert "TepInt" in stored, "nothing was saved on closing"
    assert (stored["OnLineTep"], stored["PocWebCam"]) == ("3", "2")

    if holder:
        rig.stop(holder)
    definitions.write_bytes(whole)
    monitor(None)
    assert chosen(shown_form(rig)) == ["České Budějovice", "Výstrahy před nebezpečnými jevy"]
