"""File jobs: a resource is fetched into a target file, after an optional pause, and can be
renamed and started; a failed download says so and leaves the target as it was."""

from __future__ import annotations

import os

import pytest

from harness.folder_state import names_in
from harness.tool_clients import started_stub_receiver, tool
from harness.wine_rig import windows_path


@pytest.fixture
def archive(data_server) -> tuple[str, bytes]:
    """The address and bytes of a file the data server publishes with a file-type ending."""
    data = os.urandom(300_000)
    return data_server.publish("soft/balik.zip", data), data


@pytest.mark.parametrize("target,path", [
    ("\\zorbit2.new", "zorbit2.new"),
    ("Data\\balik.dat", "Data/balik.dat"),
    ("absolute", "jinde/balik.dat"),
])
def test_download_replaces_the_target(gorlan, gorlan_ini, install_dir, archive, target, path):
    gorlan_ini()
    url, data = archive
    destination = install_dir / path
    destination.parent.mkdir(exist_ok=True)
    destination.write_bytes(b"starsi")
    if target == "absolute":
        target = windows_path(destination)

    gorlan.run(url, "W", target)

    assert destination.read_bytes() == data


def test_das_waits_before_the_download(gorlan, gorlan_ini, install_dir, archive):
    gorlan_ini()
    url, data = archive
    process = gorlan.start(url, "W", "\\balik.new", "das", "5000")

    # Well inside the pause nothing has been fetched yet.
    gorlan.rig.wait_until(lambda: process.poll() is not None, timeout=1.5)
    assert process.poll() is None and not (install_dir / "balik.new").exists()

    process.wait(timeout=60)
    assert (install_dir / "balik.new").read_bytes() == data


@pytest.mark.parametrize("existing", [False, True], ids=["free name", "name taken"])
def test_ext_gives_the_target_a_new_extension(gorlan, gorlan_ini, install_dir, archive, existing):
    gorlan_ini()
    url, data = archive
    renamed = install_dir / "balik.exe"
    if existing:
        renamed.write_bytes(b"starsi")

    gorlan.run(url, "W", "\\balik.new", "ext", "exe")

    if existing:
        assert renamed.read_bytes() == b"starsi"
        assert (install_dir / "balik.new").read_bytes() == data
    else:
        assert renamed.read_bytes() == data
        assert not (install_dir / "balik.new").exists()


def test_bak_moves_the_former_target_aside_first(gorlan, gorlan_ini, install_dir, archive):
    gorlan_ini()
    url, data = archive
    (install_dir / "balik.dat").write_bytes(b"starsi")

    gorlan.run(url, "W", "\\balik.dat", "bak")

    assert (install_dir / "balik.dat").read_bytes() == data
    assert (install_dir / "balik.old").read_bytes() == b"starsi"


def test_runme_starts_the_verified_program(gorlan, gorlan_ini, install_dir, data_server, sign):
    gorlan_ini()
    program = tool(gorlan.rig, "stub_receiver").read_bytes()
    url = data_server.publish("kelmar.exe", program)
    sign(data_server.root / "kelmar.exe", "kelmar.exe")
    (install_dir / "Kelmar.exe").write_bytes(b"starsi")

    gorlan.run(url, "W", "\\Kelmar.exe", "runme")

    assert (install_dir / "Kelmar.exe").read_bytes() == program
    assert started_stub_receiver(gorlan.rig) is not None, "the program was not started"


SOURCES = {
    "404": lambda server: [server.url("status/404/balik.zip")],
    "500": lambda server: [server.url("status/500/balik.zip")],
    "refused": lambda server: ["http://127.0.0.1:9/balik.zip"],
    "closed unanswered": lambda server: [server.url("close/balik.zip")],
    "silent": lambda server: [server.url("silent/balik.zip")],
    # The source is the word before "W".
    "runme before W": lambda server: [server.url("soft/balik.zip"), "runme"],
}


@pytest.mark.parametrize("source", SOURCES)
def test_failed_download_says_so_and_leaves_the_target(gorlan, gorlan_ini, install_dir,
                                                       data_server, archive, source):
    gorlan_ini()
    target = install_dir / "balik.dat"
    target.write_bytes(b"starsi")
    before = names_in(install_dir)

    process = gorlan.start(*SOURCES[source](data_server), "W", "\\balik.dat")
    # A silent server is given up after about 30 s.
    box = gorlan.answer(process, "Chyba připojení", wait=90)

    assert box is not None, "no connection error box"
    assert box["icon"] == "stop" and box["text"] and box["buttons"] == ["OK"]
    assert target.read_bytes() == b"starsi" and names_in(install_dir) == before


@pytest.mark.parametrize("words", [["W"], ["W", "\\balik.dat", "das", "chvili"]],
                         ids=["W last", "das without number"])
def test_bad_job_words_end_in_the_error_box(gorlan, gorlan_ini, install_dir, archive, words):
    gorlan_ini()
    before = names_in(install_dir)

    box = gorlan.answer(gorlan.start(archive[0], *words), "Gorlan")

    assert box is not None and box["icon"] == "stop" and box["text"]
    assert names_in(install_dir) == before
