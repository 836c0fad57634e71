"""Self-update as a user meets it: the data server offers the next release of the monitor or
of the downloader; answered Yes, the new program is downloaded with a progress bar and put in
place only when its signed manifest matches it, also when the monitor updates a second time. A
downloader held open is replaced once it is let go, or kept, with a message, when it never
is."""

from __future__ import annotations

import shutil
from pathlib import Path

import pytest

from harness.build import LATER_RELEASE, NEXT_RELEASE, PROGRAMS
from harness.command_panel import open_panel, reply, run_command
from harness.data_server import DataServer
from harness.ini_text import read_ini
from harness.monitor_window import answer, controls, press, shown_form, status_panels
from harness.probe_client import message_box
from harness.updates import (LATER_MONITOR, MONITOR_QUESTION, NEXT_DOWNLOADER, NEXT_MONITOR,
                             check_from_help_menu, monitor_question)

NEXT_VERSIONS = {"zorbit2.exe": NEXT_MONITOR, "gorlan.exe": NEXT_DOWNLOADER}
ANNOUNCED_BY = {"zorbit2.exe": "--monitor-version", "gorlan.exe": "--downloader-version"}
# Slow enough for the download to take a few of the monitor's one-second ticks.
DOWNLOAD_RATE = 150_000
DOWNLOADER_QUESTION = (
    "Na Internetu existuje novější verze downloaderu dat Gorlan. Přejete si ji stáhnout?\n"
    f"Vaše verze: 1.1.1.0, verze na Internetu: {NEXT_DOWNLOADER}")


@pytest.fixture
def release_server(tmp_path, sign):
    """Starts the data server publishing and announcing the next release of the programs given:
    name -> (program served, program its manifest is signed over)."""
    servers = []

    def start(versions: dict[str, str] = NEXT_VERSIONS,
              **published: tuple[Path, Path]) -> DataServer:
        root = tmp_path / f"release{len(servers)}"
        announced = [option for name in published
                     for option in (ANNOUNCED_BY[name], versions[name])]
        servers.append(DataServer(root, *announced, "--download-rate", str(DOWNLOAD_RATE)))
        for name, (served, signed) in published.items():
            shutil.copy2(served, root / name)
            # Signed as the release announced even over the shipped program, as a mismatched
            # upload would be.
            sign(signed, name, versions[name], manifest=root / f"{name}.sig")
        return servers[-1]

    yield start
    for server in servers:
        server.stop()


def progress_bar(tree: dict | None) -> dict | None:
    found = controls(tree, cls="msctls_progress32") if tree else []
    return found[0] if found else None


def left_beside(install_dir: Path, program: str) -> list[str]:
    """The files named like the program other than it and its settings: a download or a
    manifest left behind."""
    stem = program.removesuffix(".exe")
    return [path.name for path in install_dir.glob(f"{stem}.*")
            if path.name not in (program, f"{stem}.ini")]


def test_the_monitor_updates_itself_and_the_new_one_starts(rig, monitor, install_dir,
                                                          release_server):
    server = release_server(**{"zorbit2.exe": (NEXT_RELEASE["zorbit2.exe"],) * 2})
    size = NEXT_RELEASE["zorbit2.exe"].stat().st_size
    first = monitor(f"[Obecne]\nServer={server.url('')}\nCheckVer=0\nStartTep=0\n")
    assert shown_form(rig) is not None
    check_from_help_menu(rig)
    answer(rig, "Ano", MONITOR_QUESTION)

    def growing_bar():
        bar = progress_bar(shown_form(rig, wait=2))
        return bar if bar and bar["visible"] and 0 < bar["position"] < size else None

    bar = rig.wait_until(growing_bar, timeout=20, interval=0.2)
    assert bar, "no progress bar while the new monitor was downloaded"
    assert bar["range"] == [0, size]

    first.wait(timeout=60)
    assert shown_form(rig, wait=30), "no new monitor started"
    assert (install_dir / "zorbit2.exe").read_bytes() == NEXT_RELEASE["zorbit2.exe"].read_bytes()
    assert (install_dir / "zorbit2.old").read_bytes() == PROGRAMS["zorbit2.exe"].read_bytes()
    assert not (install_dir / "zorbit2.new").exists()
    run_command(rig, open_panel(rig), "Ver")
    assert reply(rig) == f"Verze programu Zorbit2:\n{NEXT_MONITOR}"


def test_an_updated_monitor_updates_itself_again(rig, monitor, install_dir, release_server):
    """The first update leaves the former program as zorbit2.old; the second must still take
    place, each new monitor started from the same folder."""
    updates = [(PROGRAMS, "1.0.1.0", NEXT_RELEASE, NEXT_MONITOR),
               (NEXT_RELEASE, NEXT_MONITOR, LATER_RELEASE, LATER_MONITOR)]
    for former, running_version, release, version in updates:
        server = release_server({"zorbit2.exe": version},
                                **{"zorbit2.exe": (release["zorbit2.exe"],) * 2})
        started = monitor(f"[Obecne]\nServer={server.url('')}\nCheckVer=0\nStartTep=0\n")
        assert shown_form(rig) is not None
        check_from_help_menu(rig)
        answer(rig, "Ano", monitor_question(version, yours=running_version))

        started.wait(timeout=60)
        assert shown_form(rig, wait=30), f"no monitor {version} started"
        assert (install_dir / "zorbit2.exe").read_bytes() == release["zorbit2.exe"].read_bytes()
        assert (install_dir / "zorbit2.old").read_bytes() == former["zorbit2.exe"].read_bytes()
        assert not (install_dir / "gorlan.err").exists()
        run_command(rig, open_panel(rig), "Ver")
        assert reply(rig) == f"Verze programu Zorbit2:\n{version}"
        # Ended as a user ends it, to be started again with the next server's address.
        press(rig, "ctrl+q")
        assert rig.wait_until(lambda: shown_form(rig, wait=1) is None, timeout=20)


def test_a_monitor_whose_manifest_does_not_match_is_not_installed(rig, monitor, install_dir,
                                                                 release_server):
    # Signed over the shipped program: same name, size and stated version, another content.
    server = release_server(**{"zorbit2.exe": (NEXT_RELEASE["zorbit2.exe"],
                                               PROGRAMS["zorbit2.exe"])})
    running = monitor(f"[Obecne]\nServer={server.url('')}\nCheckVer=0\nStartTep=0\n")
    assert shown_form(rig) is not None
    check_from_help_menu(rig)
    answer(rig, "Ano", MONITOR_QUESTION)

    refused = message_box(rig, "Varování", press="OK", wait=40)
    assert refused and refused["text"].replace("\r\n", "\n") == (
        "Soubor „zorbit2.exe“ nelze ověřit: obsah nesouhlasí s podpisem.\n"
        "Nová verze nebyla nainstalována, stažený soubor byl smazán.")
    assert running.poll() is None, "the running monitor ended"
    assert not progress_bar(shown_form(rig))["visible"]
    assert (install_dir / "zorbit2.exe").read_bytes() == PROGRAMS["zorbit2.exe"].read_bytes()
    assert not left_beside(install_dir, "zorbit2.exe")
    run_command(rig, open_panel(rig), "Ver")
    assert reply(rig) == "Verze programu Zorbit2:\n1.0.1.0"


def offered_downloader(rig, monitor, release_server, before_yes=lambda: None) -> str:
    """Starts the monitor with the check at start-up, which brings the offer by itself, and
    accepts the new downloader; returns the readings message shown before."""
    # The downloader is offered only to a user who declines a newer monitor.
    server = release_server(**{name: (NEXT_RELEASE[name],) * 2 for name in NEXT_RELEASE})
    monitor(f"[Obecne]\nServer={server.url('')}\nCheckVer=1\n")
    readings = rig.wait_until(
        lambda: (status := status_panels(shown_form(rig, wait=2))[2]).startswith("Naměřeno v ")
        and status, timeout=30, interval=0.3)
    assert readings, "no readings shown"
    answer(rig, "Ne", MONITOR_QUESTION)
    before_yes()
    answer(rig, "Ano", DOWNLOADER_QUESTION)
    return readings


def test_the_downloader_offered_at_start_up_is_swapped_in(rig, monitor, install_dir,
                                                          release_server):
    readings = offered_downloader(rig, monitor, release_server)

    new = NEXT_RELEASE["gorlan.exe"].read_bytes()
    installed = install_dir / "gorlan.exe"
    assert rig.wait_until(lambda: installed.read_bytes() == new,
                          timeout=40, interval=0.5), "gorlan.exe was not replaced"
    done = rig.wait_until(lambda: (form := shown_form(rig, wait=2))
                          and not progress_bar(form)["visible"] and form, timeout=10)
    assert done, "the progress bar stayed"
    assert status_panels(done)[2] == readings
    assert not left_beside(install_dir, "gorlan.exe")
    assert message_box(rig, "Varování", wait=1) is None
    # The new downloader records its version at its first job: the next reading.
    press(rig, "F5")
    assert rig.wait_until(
        lambda: read_ini(install_dir / "gorlan.ini")["Main"].get("Verze") == NEXT_DOWNLOADER,
        timeout=20, interval=0.5), "the new downloader did not run"


# Wine lets a file be replaced while another process holds it open, so an old downloader
# held for good is no obstacle here, and one let go may be replaced before it is.
@pytest.mark.parametrize("held_name, held_seconds", [
    ("gorlan.exe", 12), ("gorlan.new", 6), ("gorlan.new", None)],
    ids=["old let go", "new held by a scanner", "new held for good"])
def test_a_downloader_held_open_is_swapped_once_let_go(rig, monitor, install_dir, release_server,
                                                      held_files, held_name, held_seconds):
    installed = install_dir / "gorlan.exe"
    # Held as a running program holds the old one, or as a virus scanner takes the new one the
    # moment it is written: either can still be read, neither renamed nor deleted.
    offered_downloader(rig, monitor, release_server, before_yes=lambda: held_files(
        install_dir / held_name, seconds=held_seconds, share_read=True,
        when_it_appears=held_name == "gorlan.new"))

    # Received in full; the old one stays in place until the new one takes its name.
    assert rig.wait_until(lambda: (install_dir / "gorlan.new").exists()
                          or installed.read_bytes() != PROGRAMS["gorlan.exe"].read_bytes(),
                          timeout=20)
    if held_seconds:
        new = NEXT_RELEASE["gorlan.exe"].read_bytes()

        def swapped() -> bool:
            assert installed.exists(), "no gorlan.exe for a moment"
            return installed.read_bytes() == new
        assert rig.wait_until(swapped, timeout=40, interval=0.05), "gorlan.exe was not replaced"
        assert message_box(rig, "Varování", wait=1) is None
        assert not left_beside(install_dir, "gorlan.exe")
    else:
        kept = message_box(rig, "Varování", press="OK", wait=60)
        assert kept and kept["text"].replace("\r\n", "\n") == (
            "Původní downloader gorlan.exe nelze nahradit novým, zůstává v původní verzi.\n"
            "Nová verze nebyla nainstalována, stažený soubor nyní nelze smazat.")
        assert installed.read_bytes() == PROGRAMS["gorlan.exe"].read_bytes()
    assert not progress_bar(shown_form(rig))["visible"]
