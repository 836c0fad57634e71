"""The command box of the settings panel as a user works it: a command typed in and run with
Enter gives its reply in a message box, takes its effect, and leaves the box empty; the
companion tool it cannot find is fetched and started by the downloader."""

from __future__ import annotations

import pytest

from harness.command_panel import command_box, open_panel, reply, run_command
from harness.monitor_window import answer, control, shown_form, visible_windows
from harness.probe_client import message_box, window_tree
from harness.tool_clients import tool
from harness.wine_rig import windows_path

ORIGINAL_SIZE = (459, 468)


def box_text(rig) -> str:
    return command_box(shown_form(rig))["text"]


def start_quietly(rig, monitor, data_server):
    """The monitor with no readings or version check of its own to interfere."""
    process = monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\nStartTep=0\n")
    assert shown_form(rig) is not None
    return process


@pytest.fixture
def panel(rig, monitor, data_server):
    start_quietly(rig, monitor, data_server)
    return open_panel(rig)


@pytest.mark.parametrize("command, answer", [
    ("Ver", "Verze programu Zorbit2:\n1.0.1.0"),
    ("gorlanVER", "Verze downloaderu dat Gorlan:\n1.1.1.0"),
    (" Ver", "Příkaz neexistuje"),
])
def test_a_command_shows_its_reply_and_empties_the_box(rig, panel, command, answer):
    run_command(rig, panel, command)
    assert reply(rig) == answer
    assert rig.wait_until(lambda: box_text(rig) == "", timeout=10, interval=0.3)


def test_del_app_ini_deletes_the_settings_file(rig, panel, install_dir):
    assert (install_dir / "zorbit2.ini").exists()
    run_command(rig, panel, "DelAppINI")
    assert reply(rig) == "INI soubor smazán"
    assert not (install_dir / "zorbit2.ini").exists()


def test_win_orig_size_sets_the_window_back_before_it_says_so(rig, panel):
    window = rig.xdotool("search", "--name", "^Zorbit2$").split()[0]
    rig.xdotool("windowsize", window, "600", "560")
    resized = rig.wait_until(
        lambda: (f := shown_form(rig)) and tuple(f["bounds"][2:]) != ORIGINAL_SIZE and f,
        timeout=10, interval=0.3)
    assert resized, "the window kept its size"

    run_command(rig, resized, "WinOrigSize")
    box = message_box(rig, "Informace", wait=10)
    assert box and box["text"] == "Velikost okna byla vrácena na původní hodnotu"
    assert tuple(window_tree(rig, "Zorbit2")["bounds"][2:]) == ORIGINAL_SIZE
    message_box(rig, "Informace", press="OK")


def test_offline_and_online_switch_the_caption_the_downloader_finds(rig, panel):
    run_command(rig, panel, "Offline")
    offline = rig.wait_until(lambda: window_tree(rig, "Zorbit2 [Offline]", wait=1),
                             timeout=10, interval=0.3)
    assert offline and control(offline, text="Offline režim")["checked"] == "checked"

    run_command(rig, offline, "Online")
    online = rig.wait_until(
        lambda: (f := shown_form(rig)) and f["text"] == "Zorbit2" and f, timeout=10,
        interval=0.3)
    assert online and control(online, text="Offline režim")["checked"] == "unchecked"
    assert message_box(rig, "Informace", wait=1) is None


def test_kelmar_missing_is_fetched_by_the_downloader_and_started(rig, panel, data_server, sign,
                                                                 install_dir):
    program = tool(rig, "stub_receiver").read_bytes()
    data_server.publish("kelmar.exe", program)
    sign(data_server.root / "kelmar.exe", "kelmar.exe")

    run_command(rig, panel, "Kelmar")
    answer(rig, "Ano", "Program Kelmar nebyl nalezen. Přejete si jej stáhnout z Internetu?\n"
           "Kelmar má cca 320 kB, po stažení se automaticky spustí.")
    assert rig.wait_until(lambda: visible_windows(rig, "StubReceiverFrame"), timeout=30,
                          interval=0.5), "the fetched tool was not started"
    assert (install_dir / "Kelmar.exe").read_bytes() == program


def test_kelmar_declined_says_where_to_copy_it(rig, panel, install_dir):
    run_command(rig, panel, "Kelmar")
    assert message_box(rig, "Potvrzení", press="Ne", wait=10)
    assert reply(rig) == "Prosím zkopírujte Kelmar do adresáře Zorbitu:\n" + windows_path(
        install_dir)
    assert not (install_dir / "Kelmar.exe").exists()


def test_restart_confirmed_starts_a_new_monitor_and_ends_this_one(rig, monitor, data_server):
    first = start_quietly(rig, monitor, data_server)
    run_command(rig, open_panel(rig), "Restart")
    answer(rig, "Ano",
           "Přejete si program restartovat? Ztratíte tím veškeré neuložené nastavení.")

    first.wait(timeout=30)
    again = shown_form(rig, wait=30)
    assert again, "no monitor came back"
    # The new one starts with its panel closed.
    assert not command_box(again)["visible"]
