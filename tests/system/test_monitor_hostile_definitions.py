"""Definition files come from the data server over plain HTTP, so anyone who can answer for it
writes them. A thermometer's source path that spells a downloader job of its own
(`/st1.txt W Startup\\owned.bat`: fetch /st1.txt and write it to that file) reaches the
downloader as one encoded address: the readings are asked for at that address and delivered
into the window, and no file is written. A page of pwc.ini that names a local file, a script
or any other kind of address than a web page's is not opened in the pane: the status bar says
so, and the web pages of the list are still shown. A file:// entry of tpl.ini's server list is
passed over when the time-outs move on, and never makes the monitor take local files."""

from __future__ import annotations

import urllib.request

from harness.folder_state import names_in
from harness.monitor_window import (choose_in_list, readings_shown, shown_form, status_panels,
                                    texts)
from harness.probe_client import message_box
from harness.shell_capture import capture_browser
from harness.wine_rig import windows_path

HOSTILE_SOURCE = "/st1.txt W Startup\\owned.bat"


def use_source(definitions: bytes, encoding: str) -> bytes:
    """The definition file with the first thermometer's source path made hostile."""
    honest = "1C=/online/praha.php".encode(encoding)
    assert honest in definitions
    return definitions.replace(honest, f"1C={HOSTILE_SOURCE}".encode(encoding))


def test_a_source_path_cannot_add_a_file_to_write_to_the_readings_request(
        rig, monitor, data_server, install_dir):
    # The server answers the hostile path as the station's source, and /st1.txt with what the
    # injected job would write into a folder that exists.
    template = data_server.root / "tpl.ini"
    template.write_bytes(use_source(template.read_bytes(), "utf-8"))
    data_server.publish("st1.txt", b"echo owned\r\n")
    installed = install_dir / "Data" / "tpl.ini"
    installed.write_bytes(use_source(installed.read_bytes(), "cp1250"))
    (install_dir / "Startup").mkdir()
    # With the settings file that the monitor is started with.
    before = names_in(install_dir) | {"zorbit2.ini"}

    process = monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")

    # The stored thermometer's choice and the download after start: two requests, each for the
    # whole source path (the downloader's HTTP library sends the backslash as a slash).
    requested = "//st1.txt%20W%20Startup/owned.bat"
    assert rig.wait_until(lambda: data_server.requests().count(requested) == 2, timeout=30), \
        data_server.requests()
    tree = readings_shown(rig)
    assert tree is not None, "no readings shown"
    assert "Praha-Ruzyně" in texts(tree)
    assert "/st1.txt" not in data_server.requests()
    assert names_in(install_dir) == before
    assert process.poll() is None


def test_a_page_that_is_no_web_page_is_not_opened_and_the_status_bar_says_so(
        rig, monitor, data_server, install_dir, tmp_path):
    handed_on = capture_browser(rig, tmp_path)
    base = data_server.url("")
    host = base.removeprefix("http://")
    # The list of pages: web pages first and last, between them what the pane must not open.
    # The pane would hand an address with one slash to the user's browser, and fetch one with
    # a tab in it, which it drops.
    pages = [("Předpověď pro Čechy", f"{base}pocasi/cechy.php", True),
             ("Soubor", "file:///C:/windows/win.ini", False),
             ("Skript", "javascript:alert(1)", False),
             ("Zdroj", "res://ieframe.dll/acr_error.htm", False),
             ("Jedno lomítko", f"http:/{host}ven.html", False),
             ("Tabulátor", f"http://{host}taj\tna.html", False),
             ("Předpověď pro Moravu", f"{host}pocasi/morava.php", True),
             ("Výstrahy", f"{base}pocasi/vystrahy.php", True)]
    pwc = "[Main]\r\n" + "".join(f"{n}N={name}\r\n{n}C={address}\r\n{n}F=\r\n{n}T=\r\n"
                                  for n, (name, address, _) in enumerate(pages, start=1))
    (install_dir / "Data" / "pwc.ini").write_bytes((pwc + "D=16.12.2026\r\n").encode("cp1250"))

    process = monitor(f"[Main]\nPocWebCam=0\n[Obecne]\nServer={base}\nCheckVer=0\n")
    # The readings first, so that their own status texts are over.
    assert readings_shown(rig) is not None, "no readings shown"
    assert rig.wait_until(lambda: "/pocasi/cechy.php" in data_server.requests(), timeout=15)

    # The user goes down the list, one page after another.
    chosen = pages[0][0]
    for name, address, shown in pages[1:]:
        choose_in_list(rig, chosen, "Down")
        chosen = name
        if shown:
            path = "/" + address.removeprefix(base).removeprefix(host)
            assert rig.wait_until(lambda: path in data_server.requests(), timeout=15), \
                data_server.requests()
            continue
        refusal = f"Adresa „{address}“ není platná adresa stránky, stránka se nezobrazí."
        assert rig.wait_until(lambda: status_panels(shown_form(rig))[2] == refusal,
                              timeout=15), (name, status_panels(shown_form(rig)))

    assert not [path for path in data_server.requests() if "html" in path], data_server.requests()
    assert not handed_on.exists(), handed_on.read_text()
    assert process.poll() is None


def file_address(path) -> str:
    return "file:///" + windows_path(path).replace("\\", "/")


def test_a_local_entry_of_the_server_list_is_passed_over_and_opens_no_local_files(
        rig, monitor, data_server, install_dir, tmp_path):
    handed_on = capture_browser(rig, tmp_path)
    # The folder the list's local entry names holds a station of its own: a downloader given a
    # file:// job there would deliver it into the window.
    planted = tmp_path / "cokoli"
    (planted / "online").mkdir(parents=True)
    record = urllib.request.urlopen(data_server.url("online/praha.php")).read()
    (planted / "online" / "praha.php").write_bytes(
        record.replace("Praha-Ruzyně".encode("cp1250"), "Podvržená".encode("cp1250")))
    dead, base = "http://127.0.0.1:9/", data_server.url("")
    (install_dir / "Data" / "tpl.ini").write_bytes(
        (f"[Main]\r\n1N=Praha-Ruzyně\r\n1C=/online/praha.php\r\n[Servery]\r\nS1={dead}\r\n"
         f"S2={file_address(planted)}/\r\nS3={base}\r\n").encode("cp1250"))
    # A page of the Data folder, which the pane shows only in local-data mode.
    local_page = file_address(install_dir / "Data" / "index.html")
    (install_dir / "Data" / "pwc.ini").write_bytes(
        (f"[Main]\r\n1N=Předpověď pro Čechy\r\n1C={base}pocasi/cechy.php\r\n"
         f"2N=Nápověda\r\n2C={local_page}\r\n").encode("cp1250"))

    # The user's own server does not answer; after its time-outs the monitor moves on.
    process = monitor(f"[Main]\nPocWebCam=0\n[ZiskDat]\nTimeout=1\nTimeoutRetry=99\n"
                      f"[Obecne]\nServer={dead}\nCheckVer=0\n")

    tree = readings_shown(rig, wait=60)
    assert tree is not None, "no readings shown"
    # From the next web server of the list, not from the planted folder.
    assert "Podvržená" not in texts(tree)
    assert "//online/praha.php" in data_server.requests()
    # The downloaders that met the dead server say so in boxes of their own.
    while message_box(rig, "Gorlan", press="OK", wait=3):
        pass

    choose_in_list(rig, "Předpověď pro Čechy", "Down")
    refusal = f"Adresa „{local_page}“ není platná adresa stránky, stránka se nezobrazí."
    assert rig.wait_until(lambda: status_panels(shown_form(rig))[2] == refusal, timeout=15), \
        status_panels(shown_form(rig))
    assert "Podvržená" not in texts(shown_form(rig))
    assert not handed_on.exists(), handed_on.read_text()
    assert process.poll() is None
