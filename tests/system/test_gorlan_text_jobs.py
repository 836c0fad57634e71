"""Text jobs: a document fetched over HTTP (or read from a local file) reaches the monitor's
window, a file or the clipboard, byte for byte; failures end quietly or in the error box."""

from __future__ import annotations

import urllib.request

import pytest

from harness.data_server import document_url
from harness.folder_state import names_in
from harness.probe_client import top_level_windows
from harness.wine_rig import windows_path

READINGS = "online/praha.php?t=1700000000"


def fetch(url: str) -> bytes:
    """The document as the server gives it, redirects followed, with no proxy in the way."""
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    with opener.open(url, timeout=30) as answer:
        return answer.read()


@pytest.fixture
def deliver(gorlan, gorlan_ini, receivers, clipboard, install_dir):
    """Runs a text job for the address into the outlet named; returns what arrived there."""
    gorlan_ini()

    def run(url: str, outlet: str) -> bytes | None:
        if outlet == "window":
            receiver = receivers()
            gorlan.run(url)
            arrived = receiver.deliveries()
            assert len(arrived) == 1, f"{len(arrived)} deliveries"
            return arrived[0]
        if outlet == "file":
            gorlan.run(url, "W", "\\dokument.txt")
            return (install_dir / "dokument.txt").read_bytes()
        gorlan.run(url, "X")
        return clipboard()

    return run


@pytest.mark.parametrize("path", [READINGS, "redirect/3/online/brno.php?t=1700000000"],
                         ids=["readings", "redirected"])
def test_document_reaches_the_receiver(deliver, data_server, path):
    url = data_server.url(path)
    assert deliver(url, "window") == fetch(url)


@pytest.mark.parametrize("outlet", ["window", "file", "clipboard"])
@pytest.mark.parametrize("document,arrives", [
    (bytes(range(1, 256)), bytes(range(1, 256))),
    (b"Teplota 21\x00zbytek", b"Teplota 21"),
], ids=["every byte", "cut at zero"])
def test_bytes_pass_unchanged_up_to_a_zero(deliver, data_server, outlet, document, arrives):
    assert deliver(document_url(data_server, document), outlet) == arrives


@pytest.mark.parametrize("outlet", ["file", "clipboard"])
def test_ten_megabytes_arrive_whole(deliver, data_server, outlet):
    size = 10 * 1024 * 1024
    url = data_server.url(f"slow?bytes={size}&delay=0&chunk=65536")
    assert deliver(url, outlet) == b"x" * size


def test_ten_megabytes_for_the_window_end_cleanly(gorlan, gorlan_ini, data_server, receivers):
    # Under Wine a window message cannot carry this much to another process; whatever the
    # downloader does, the monitor must live on and never get part of the document.
    gorlan_ini()
    receiver = receivers()
    size = 10 * 1024 * 1024

    gorlan.run(data_server.url(f"slow?bytes={size}&delay=0&chunk=65536"))

    assert receiver.process.poll() is None, "the receiver died"
    assert receiver.deliveries() in ([], [b"x" * size])


@pytest.mark.parametrize("program,caption,control,outlet", [
    ("Zorbit2", "ZORBIT2", "Pocasi", "window"),
    ("Zorbit2", "Zorbit2 [Offline]", "Pocasi", "clipboard"),
    ("Zorbit2 mon", "Zorbit2 m", "Pocasi", "clipboard"),
    ("Zorbit2 mon", "zorbit2 mo", "Pocasi", "window"),
    ("Zorbit2 mon", "Zorbit2 monitor", "Pocasi", "window"),
    ("Zorbit2", "Zorbit2", "POCASI", "window"),
    ("Zorbit2", "Zorbit2", "Pocasi ", "nowhere"),
    ("Zorbit2", "Zorbit2", "Pocasi1", "nowhere"),
])
def test_window_is_found_by_caption_and_control_text(gorlan, gorlan_ini, data_server, receivers,
                                                     clipboard, program, caption, control, outlet):
    gorlan_ini(Program=program)
    receiver = receivers(caption=caption, control_text=control)
    document = f"{program}|{caption}|{control}".encode()
    clipboard_before = clipboard()

    gorlan.run(document_url(data_server, document))

    assert receiver.deliveries() == ([document] if outlet == "window" else [])
    expected_clipboard = document if outlet == "clipboard" else clipboard_before
    assert clipboard() == expected_clipboard


def test_hidden_window_receives(gorlan, gorlan_ini, data_server, receivers):
    # The monitor in the tray keeps its main window hidden.
    gorlan_ini()
    receiver = receivers(hidden=True)

    gorlan.run(document_url(data_server, b"v liste"))

    assert receiver.deliveries() == [b"v liste"]


def test_receiver_not_ready_gets_nothing(gorlan, gorlan_ini, data_server, receivers, clipboard):
    gorlan_ini()
    receiver = receivers(first_text="Zpracovávám")
    clipboard_before = clipboard()

    gorlan.run(document_url(data_server, b"nepripraven"))

    assert receiver.deliveries() == [] and clipboard() == clipboard_before


def test_higher_of_two_windows_receives(gorlan, gorlan_ini, data_server, receivers):
    gorlan_ini()
    pair = [receivers(), receivers()]
    z_order = [int(window["hwnd"], 16) for window in top_level_windows(gorlan.rig)]
    upper, lower = sorted(pair, key=lambda receiver: z_order.index(receiver.hwnd))

    gorlan.run(document_url(data_server, b"nahore"))

    assert upper.deliveries() == [b"nahore"] and lower.deliveries() == []


def test_busy_receiver_holds_its_sender_and_turns_the_next_away(gorlan, gorlan_ini, data_server,
                                                                receivers):
    gorlan_ini()
    receiver = receivers(busy_ms=8000)
    first = gorlan.start(document_url(data_server, b"prvni"))
    assert gorlan.rig.wait_until(receiver.deliveries, timeout=30)

    # While the first document is being handled the control does not show its resting text.
    gorlan.run(document_url(data_server, b"druhy"))

    assert first.poll() is None, "the first sender did not wait for the receiver"
    first.wait(timeout=60)
    assert receiver.deliveries() == [b"prvni"]


@pytest.mark.parametrize("second", ["w", "X"])
def test_second_word_other_than_w_means_clipboard(gorlan, gorlan_ini, data_server, receivers,
                                                  clipboard, second):
    gorlan_ini()
    receiver = receivers()
    document = f"do schranky {second}".encode()

    gorlan.run(document_url(data_server, document), second)

    assert clipboard() == document and receiver.deliveries() == []


@pytest.mark.parametrize("target,older_backup", [
    ("Data\\tpl.ini", None),
    ("\\Data\\tpl.ini", b"[Main]\r\nD=1.1.2001\r\n"),
], ids=["first backup", "older backup kept"])
def test_file_outlet_backs_up_the_former_file(gorlan, gorlan_ini, data_server, install_dir,
                                              target, older_backup):
    gorlan_ini()
    definitions, backup = install_dir / "Data" / "tpl.ini", install_dir / "Data" / "tpl.old"
    former = definitions.read_bytes()
    if older_backup is not None:
        backup.write_bytes(older_backup)
    url = data_server.url("tpl.ini")

    gorlan.run(url, "W", target)

    assert definitions.read_bytes() == fetch(url)
    assert backup.read_bytes() == (older_backup or former)


@pytest.mark.parametrize("words,name,backup", [
    (["My", "File.txt"], "My File.txt", "My File.old"),
    (["Moje", "velmi", "dlouhe", "jmeno", "souboru.txt", "navic"],
     "Moje velmi dlouhe jmeno souboru.txt", "Moje velmi dlouhe jmeno souboru.old"),
    (["bez", "pripony"], "bez pripony", "bez pripony.old"),
])
def test_file_outlet_takes_a_target_of_up_to_five_words(gorlan, gorlan_ini, data_server,
                                                        install_dir, words, name, backup):
    gorlan_ini()
    (install_dir / name).write_bytes(b"driv")
    before = names_in(install_dir)

    gorlan.run(document_url(data_server, b"nove"), "W", *words)

    assert (install_dir / name).read_bytes() == b"nove"
    assert (install_dir / backup).read_bytes() == b"driv"
    assert names_in(install_dir) == before | {backup}


def test_target_that_cannot_be_created_is_skipped_quietly(gorlan, gorlan_ini, data_server,
                                                          install_dir):
    gorlan_ini()
    gorlan.run(document_url(data_server, b"nikam"), "W", "Neni\\soubor.txt")
    assert not (install_dir / "Neni").exists()


@pytest.mark.parametrize("status", [404, 500])
def test_error_status_delivers_nothing_and_says_nothing(gorlan, gorlan_ini, data_server,
                                                        receivers, clipboard, status):
    gorlan_ini()
    receiver = receivers()
    clipboard_before = clipboard()

    gorlan.run(data_server.url(f"status/{status}"))

    assert receiver.deliveries() == [] and clipboard() == clipboard_before


@pytest.mark.parametrize("form", ["file", "local data folder"])
def test_local_file_is_delivered_like_a_download(deliver, install_dir, form):
    document = "Praha-Ruzyně|120|3,4|60|Oblačno|-3".encode("cp1250")
    (install_dir / "Data" / "online").mkdir()
    (install_dir / "Data" / "online" / "praha.php").write_bytes(document)
    folder = windows_path(install_dir).replace("\\", "/")
    # The monitor's local source is its data folder's address followed by the source path.
    url = {"file": f"file://{folder}/Data/online/praha.php",
           "local data folder": f"file://{folder}/Data//online/praha.php"}[form]

    assert deliver(url, "window") == document


FAILURES = {
    "refused": lambda server: ["http://127.0.0.1:9/online/praha.php"],
    "closed unanswered": lambda server: [server.url("close")],
    "silent": lambda server: [server.url("silent")],
    "redirect loop": lambda server: [server.url("redirect/500/bytes?hex=41")],
    "malformed address": lambda server: [f"http://127.0.0.1:port{server.port}/online/praha.php"],
    "W without target": lambda server: [server.url("bytes?hex=41"), "W"],
}


@pytest.mark.parametrize("failure", FAILURES)
def test_failure_ends_in_the_error_box(gorlan, gorlan_ini, data_server, receivers, install_dir,
                                       failure):
    gorlan_ini()
    receiver = receivers()
    before = names_in(install_dir)

    # A silent server is given up after about 30 s.
    box = gorlan.answer(gorlan.start(*FAILURES[failure](data_server)), "Gorlan", wait=90)

    assert box is not None, "no error box"
    assert box["icon"] == "stop" and box["text"] and box["buttons"] == ["OK"]
    assert receiver.deliveries() == [] and names_in(install_dir) == before


def test_32_kilobyte_command_line_ends_clearly(gorlan, gorlan_ini, data_server, receivers):
    gorlan_ini()
    receiver = receivers()
    url = data_server.url("bytes?hex=4f4b&vypln=")
    url += "x" * (32_000 - len(url))
    process = gorlan.start(url)

    box = gorlan.answer(process, "Gorlan", wait=20)

    if box is None:
        process.wait(timeout=60)
        assert receiver.deliveries() == [b"OK"]
    else:
        assert box["icon"] == "stop" and box["text"] and receiver.deliveries() == []
