"""Program replacement ("aktpl"): the new program takes the old one's name and starts, or,
while the files stay locked or the new program fails its check, everything stays as it was,
a box says why and the former program, which closed itself for the update, runs again."""

from __future__ import annotations

import re

import pytest

from harness.ini_text import read_ini
from harness.monitor_window import shown_form
from harness.signing import sign as sign_with_key
from harness.tool_clients import started_stub_receiver, tool
from harness.wine_rig import windows_path
from verification_cases import refusal

# The system's short date and long time; the time is left out at midnight.
DATE_TIME = r"\d{1,2}\.\s?\d{1,2}\.\s?\d{4}( \d{1,2}:\d{2}(:\d{2})?)?"
RESTARTED = "Program nebyl nahrazen. Předchozí verze byla znovu spuštěna."


@pytest.fixture
def update(rig, install_dir, gorlan_ini, sign) -> tuple[bytes, bytes]:
    """The monitor as built in zorbit2.exe, and beside it a new program (the stub receiver)
    as zorbit2.new with its signed manifest; returns both programs' bytes."""
    gorlan_ini()
    new = tool(rig, "stub_receiver").read_bytes()
    (install_dir / "zorbit2.new").write_bytes(new)
    sign(install_dir / "zorbit2.new", "zorbit2.exe")
    return (install_dir / "zorbit2.exe").read_bytes(), new


@pytest.fixture
def monitor_settings(install_dir, data_server):
    """Settings that let the former monitor, once started again, show readings under its own
    caption: with no server it would soon go offline and change it."""
    (install_dir / "zorbit2.ini").write_bytes(
        f"[Obecne]\r\nServer={data_server.url('')}\r\n".encode("cp1250"))


def program_files(install_dir):
    return (install_dir / "zorbit2.exe", install_dir / "zorbit2.new", install_dir / "zorbit2.old")


@pytest.mark.parametrize("path,program_present,earlier_backup", [
    ("\\zorbit2.exe", True, False),
    ("absolute", True, False),
    ("\\zorbit2.exe", False, False),
    ("\\zorbit2.exe", True, True),
], ids=["usual", "absolute path", "no program yet", "after an earlier update"])
def test_new_program_takes_the_name_and_starts(gorlan, install_dir, tmp_path, update, path,
                                               program_present, earlier_backup):
    old, new = update
    program, new_file, backup = program_files(install_dir)
    if not program_present:
        program.unlink()
    if earlier_backup:
        # What the update before this one left: it gives way to the program now replaced.
        backup.write_bytes(b"predchozi")
    cwd = install_dir
    if path == "absolute":
        # A path that names its folder is not put behind the current directory.
        path, cwd = windows_path(program), tmp_path

    gorlan.run("aktpl", path, cwd=cwd)

    assert program.read_bytes() == new and not new_file.exists()
    assert backup.read_bytes() == old if program_present else not backup.exists()
    assert not (install_dir / "gorlan.err").exists()
    assert started_stub_receiver(gorlan.rig) is not None, "the new program was not started"


# A backup held open is no obstacle here: Wine lets a file be replaced while another process
# holds it open.
@pytest.mark.parametrize("obstacle", ["program held", "new file held"])
def test_locked_files_end_in_an_error_record(gorlan, install_dir, update, held_files,
                                             monitor_settings, obstacle):
    old, new = update
    program, new_file, backup = program_files(install_dir)
    if obstacle == "program held":
        held_files(program)
    else:
        # Readable for the signature check, but it cannot take the program's name.
        held_files(new_file, share_read=True)

    box = gorlan.answer(gorlan.start("aktpl", "\\zorbit2.exe"), "Gorlan")

    assert box is not None, "no box says why"
    assert box["icon"] == "stop" and box["text"].endswith("\n" + RESTARTED), box["text"]
    assert program.read_bytes() == old and new_file.read_bytes() == new
    assert not backup.exists()
    record = read_ini(install_dir / "gorlan.err")["Main"]
    assert list(record) == ["ErrorNo", "Parametry", "ErrorDesc", "ErrorDT"]
    assert record["ErrorNo"] == "0001" and record["Parametry"] == "aktpl \\zorbit2.exe"
    assert record["ErrorDesc"].startswith("Nelze prejmenovat soubor: ")
    if obstacle != "new file held":
        folder = windows_path(install_dir)
        assert record["ErrorDesc"] == (f"Nelze prejmenovat soubor: {folder}\\zorbit2.exe"
                                       f" na {folder}\\zorbit2.old")
    assert re.fullmatch(DATE_TIME, record["ErrorDT"]), record["ErrorDT"]
    if obstacle != "program held":
        # A program held without sharing cannot be started either, whatever the shell is told.
        assert shown_form(gorlan.rig) is not None, "the former monitor was not started again"


def test_refused_new_program_starts_the_former_one_again(gorlan, install_dir, update,
                                                         signing_keys, monitor_settings):
    old, _ = update
    program, new_file, backup = program_files(install_dir)
    sign_with_key(signing_keys["other"], new_file, "zorbit2.exe",
                  manifest=install_dir / "zorbit2.new.sig")

    box = gorlan.answer(gorlan.start("aktpl", "\\zorbit2.exe"), "Gorlan")

    assert box is not None, "no box says why"
    assert box["text"] == (refusal("zorbit2.exe", "podpis není platný.") + "\n" + RESTARTED
                           + " Soubor byl smazán."), box["text"]
    assert program.read_bytes() == old and not new_file.exists() and not backup.exists()
    assert shown_form(gorlan.rig) is not None, "the former monitor was not started again"


@pytest.mark.parametrize("held,share_read", [("zorbit2.exe", False), ("zorbit2.new", True)])
def test_lock_released_in_time_lets_the_swap_succeed(gorlan, install_dir, update, held_files,
                                                     held, share_read):
    old, new = update
    program, new_file, backup = program_files(install_dir)
    # Longer than the first second's wait, shorter than the attempts that follow it.
    held_files(install_dir / held, seconds=3, share_read=share_read)

    gorlan.run("aktpl", "\\zorbit2.exe")

    assert program.read_bytes() == new and backup.read_bytes() == old
    assert not new_file.exists() and not (install_dir / "gorlan.err").exists()
    assert started_stub_receiver(gorlan.rig) is not None, "the new program was not started"
