"""Downloaded code is never run unchecked: through program replacement ("aktpl") and through a
file job's "runme", only an intact file with its own validly signed manifest is put in place
or started; every other row of the verification table leaves the program as it was, removes
what arrived, starts nothing and says why."""

from __future__ import annotations

from pathlib import Path

import pytest

from harness.folder_state import names_in
from harness.gorlan_process import ENDS_WITHIN
from harness.tool_clients import started_stub_receiver, tool
from harness.wine_rig import command_lines, windows_path
from verification_cases import CASES, VERIFIED, refusal


def running_programs(folder: Path) -> list[str]:
    """The executables inside `folder` that run now, as Wine names them (lower case). A
    program started through the shell is running by the time its starter has ended."""
    prefix = (windows_path(folder) + "\\").lower()
    programs = (command_line.split(b"\0")[0].decode(errors="replace").lower()
                for _, command_line in command_lines())
    return [name for name in programs if name.startswith(prefix)]


def finish(gorlan, process, verified: bool) -> dict | None:
    """Lets the command end: a refusal holds it in its box, which is answered and returned."""
    box = None if verified else gorlan.answer(process, "Gorlan")
    process.wait(timeout=ENDS_WITHIN)
    return box


def assert_refused(box: dict | None, name: str, answer: str, consequence: str) -> None:
    assert box is not None, "no box says why"
    assert box["icon"] == "stop" and box["buttons"] == ["OK"]
    reason, _, rest = box["text"].partition("\n")
    assert reason == refusal(name, answer) and consequence in rest, box["text"]


@pytest.mark.parametrize("arrange,answer", CASES)
def test_replacement_puts_only_a_verified_program_in_place(gorlan, gorlan_ini, install_dir,
                                                          signing_keys, arrange, answer):
    gorlan_ini()
    # Offline, the former monitor started again after a refusal starts no downloader, whose
    # boxes would share this one's caption.
    (install_dir / "zorbit2.ini").write_bytes(b"[Obecne]\r\nOffline=1\r\n")
    program, new, manifest = (install_dir / name for name in
                              ("zorbit2.exe", "zorbit2.new", "zorbit2.new.sig"))
    former = program.read_bytes()
    # A window of its own shows that the new program was started.
    new.write_bytes(tool(gorlan.rig, "stub_receiver").read_bytes())
    arrange(signing_keys, new, manifest, "zorbit2.exe")
    arrived = new.read_bytes()
    before = names_in(install_dir)
    verified = answer == VERIFIED

    box = finish(gorlan, gorlan.start("aktpl", "\\zorbit2.exe"), verified)

    gone = {"zorbit2.new", "zorbit2.new.sig"}
    if verified:
        assert program.read_bytes() == arrived
        assert (install_dir / "zorbit2.old").read_bytes() == former
        assert names_in(install_dir) == before - gone | {"zorbit2.old"}
        assert running_programs(install_dir) == [windows_path(program).lower()]
        assert started_stub_receiver(gorlan.rig) is not None, "the new program shows no window"
    else:
        assert_refused(box, "zorbit2.exe", answer,
                       "Program nebyl nahrazen. Předchozí verze byla znovu spuštěna.")
        assert program.read_bytes() == former and names_in(install_dir) == before - gone
        # The user's monitor, which closed itself to be replaced, runs again as it was (and
        # may already have started its downloader).
        assert windows_path(program).lower() in running_programs(install_dir)


@pytest.mark.parametrize("arrange,answer", CASES)
def test_runme_starts_only_a_verified_download(gorlan, gorlan_ini, install_dir, data_server,
                                               signing_keys, sign, arrange, answer):
    gorlan_ini()
    stub = tool(gorlan.rig, "stub_receiver").read_bytes()
    served = data_server.root / "kelmar.exe"
    served.write_bytes(stub)
    arrange(signing_keys, served, data_server.root / "kelmar.exe.sig", "kelmar.exe")
    # An older program that would run and verify by itself: a refused download must not
    # leave it to be started in its place.
    program = install_dir / "Kelmar.exe"
    program.write_bytes(stub + b"starsi")
    sign(program, "kelmar.exe")
    before = names_in(install_dir)
    verified = answer == VERIFIED

    box = finish(gorlan, gorlan.start(data_server.url("kelmar.exe"), "W", "\\Kelmar.exe", "runme"),
                 verified)

    if verified:
        assert program.read_bytes() == served.read_bytes()
        assert running_programs(install_dir) == [windows_path(program).lower()]
        assert started_stub_receiver(gorlan.rig) is not None, "the program shows no window"
    else:
        assert_refused(box, "kelmar.exe", answer, "Program nebyl spuštěn.")
        assert names_in(install_dir) == before - {"Kelmar.exe", "Kelmar.exe.sig"}
        assert running_programs(install_dir) == [], "something was started"
