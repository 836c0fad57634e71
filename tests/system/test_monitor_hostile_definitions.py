"""Definition files come from the data server over plain HTTP, so anyone who can answer for it
writes them. A thermometer's source path that spells a downloader job of its own
(`/st1.txt W Startup\\owned.bat`: fetch /st1.txt and write it to that file) reaches the
downloader as one encoded address: the readings are asked for at that address and delivered
into the window, and no file is written. A page of pwc.ini that names a local file, a script
or any other kind of address than a web page's is not opened in the pane: the status bar says
so, and the web pages of the list are still shown."""

from __future__ import annotations

from harness.folder_state import names_in
from harness.monitor_window import (control, point_at, readings_shown, shown_form,
                                    status_panels, texts)
from harness.shell_capture import capture_browser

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
        form = shown_form(rig)
        point_at(rig, form, control(form, cls="ComboBox", text=chosen), None, None, "click", "1")
        rig.xdotool("key", "Down", "Return")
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
