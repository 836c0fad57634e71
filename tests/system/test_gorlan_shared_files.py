"""Downloaders started together share gorlan.ini and the receiving window: none of them may see
the file half-written, lose a key of it, put a document on the user's clipboard or stop on a
box; a downloader killed while it writes leaves the file whole; a file held by another
process is waited for, then reported, never guessed."""

from __future__ import annotations

import os
import random
import signal
import subprocess
import time

from harness.data_server import document_url
from harness.ini_text import read_ini, write_ini
from harness.probe_client import top_level_windows

JOBS_AT_ONCE = 24
ROUNDS = 5
# What every run of the downloader must find in its settings, whatever the others do.
SETTINGS = {"Program": "Zorbit2", "IP": "", "Port": "0", "Poznamka": "uživatelova"}
SENTINEL = b"co si uzivatel zkopiroval"


def boxes_shown(rig) -> list[str]:
    return [window["text"] for window in top_level_windows(rig)
            if window.get("visible") and window["text"] == "Gorlan"]


def end_all(rig, processes: list[subprocess.Popen], within: float) -> list[int | None]:
    deadline = time.monotonic() + within
    for process in processes:
        try:
            process.wait(timeout=max(0.0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            pass
    return [process.poll() for process in processes]


def test_many_text_jobs_at_once_lose_nothing(rig, gorlan, data_server, receivers, clipboard,
                                             install_dir):
    ini = install_dir / "gorlan.ini"
    write_ini(ini, {"Main": SETTINGS})
    gorlan.run(document_url(data_server, SENTINEL), "X")
    assert clipboard() == SENTINEL
    # A monitor that takes a moment over each delivery, so some senders find it busy.
    receiver = receivers(busy_ms=40)

    delivered: list[bytes] = []
    for round_number in range(ROUNDS):
        # Every other round, a version left by another release makes every run rewrite it.
        version = "1.0.0.0" if round_number % 2 == 0 else None
        write_ini(ini, {"Main": {**SETTINGS, **({"Verze": version} if version else {})}})
        documents = [f"kolo {round_number} dokument {job}|".encode() for job in range(JOBS_AT_ONCE)]
        processes = [gorlan.start(document_url(data_server, document)) for document in documents]

        exits = end_all(rig, processes, within=60)
        stuck = [job for job, code in enumerate(exits) if code is None]
        assert not stuck, f"round {round_number}: jobs {stuck} still running, boxes {boxes_shown(rig)}"
        assert exits == [0] * JOBS_AT_ONCE, exits
        assert not boxes_shown(rig)
        assert clipboard() == SENTINEL, f"round {round_number}: a document reached the clipboard"
        assert read_ini(ini)["Main"] == {**SETTINGS, "Verze": "1.1.1.0"}

        arrived = receiver.deliveries()[len(delivered):]
        delivered += arrived
        # A busy control turns a sender away; whatever arrives is a whole document of its own.
        assert arrived, f"round {round_number}: nothing arrived"
        assert set(arrived) <= set(documents) and len(set(arrived)) == len(arrived)
    print(f"{len(delivered)} of {ROUNDS * JOBS_AT_ONCE} documents arrived")
    assert not [name for name in os.listdir(install_dir) if name.endswith(".tmp")]


def test_a_downloader_killed_while_it_writes_leaves_its_settings_whole(rig, gorlan,
                                                                       data_server, install_dir):
    ini = install_dir / "gorlan.ini"
    # Large enough that its rewrite takes a while, so that kills land in the middle of it.
    bulk = {f"k{number:05}": "x" * 60 for number in range(30000)}
    url = document_url(data_server, b"x")

    def writing_begun(size: int) -> bool:
        # A new file beside the settings, or the settings file itself changing.
        return (any(name.endswith(".tmp") for name in os.listdir(install_dir))
                or ini.stat().st_size != size)

    rng = random.Random(1250)
    outcomes = {"1.0.0.0": 0, "1.1.1.0": 0}
    for _ in range(20):
        write_ini(ini, {"Main": {**SETTINGS, "Verze": "1.0.0.0"}, "Objem": bulk})
        size = ini.stat().st_size
        process = gorlan.start(url, "W", "\\vysledek.txt")
        rig.wait_until(lambda: writing_begun(size), timeout=30, interval=0.001)
        time.sleep(rng.uniform(0, 0.03))
        os.killpg(process.pid, signal.SIGKILL)
        process.wait(timeout=10)

        sections = read_ini(ini)
        assert sections.get("Objem") == bulk
        main = sections["Main"]
        assert {key: main[key] for key in SETTINGS} == SETTINGS
        outcomes[main["Verze"]] += 1
        for name in os.listdir(install_dir):
            if name.endswith(".tmp"):
                (install_dir / name).unlink()
    print(f"killed before the rewrite was in place: {outcomes['1.0.0.0']}, "
          f"after: {outcomes['1.1.1.0']}")


def test_settings_held_by_another_process_are_waited_for(rig, gorlan, gorlan_ini, held_files,
                                                         data_server, receivers, clipboard):
    ini = gorlan_ini(Verze="1.0.0.0")
    before = ini.read_bytes()
    receiver = receivers()

    # Held briefly, as another reader holds it: the run waits and goes on.
    held_files(ini, seconds=1)
    gorlan.run(document_url(data_server, b"pockal|"))
    assert receiver.deliveries() == [b"pockal|"]
    assert read_ini(ini)["Main"]["Verze"] == "1.1.1.0"

    # Held for longer than a reader waits: the error, nothing fetched or delivered, the file
    # as it was.
    ini.write_bytes(before)
    holder = held_files(ini, seconds=60)
    process = gorlan.start(document_url(data_server, b"nepockal|"))
    box = gorlan.answer(process, "Gorlan", wait=30)
    assert box is not None and box["text"].startswith("Nelze přečíst soubor "), box
    assert receiver.deliveries() == [b"pockal|"]
    assert clipboard() != b"nepockal|"
    rig.stop(holder)
    assert ini.read_bytes() == before


def test_read_only_files_are_reported_or_skipped_and_kept(gorlan, gorlan_ini, data_server,
                                                          install_dir):
    # Wine reports a file without write permission as read-only, even to root.
    ini = gorlan_ini(Verze="1.0.0.0")
    target = install_dir / "vysledek.txt"
    target.write_bytes(b"drive")
    target.chmod(0o444)

    gorlan.run(document_url(data_server, b"nove"), "W", "\\vysledek.txt")
    assert target.read_bytes() == b"drive"
    assert read_ini(ini)["Main"]["Verze"] == "1.1.1.0"

    before = ini.read_bytes().replace(b"1.1.1.0", b"1.0.0.0")
    ini.write_bytes(before)
    ini.chmod(0o444)
    box = gorlan.answer(gorlan.start("ver"), "Gorlan")
    assert box is not None and box["text"].lower().startswith("unable to write to "), box
    assert ini.read_bytes() == before
    assert not [path.name for path in install_dir.iterdir() if path.suffix == ".tmp"]
