"""Definition files come from the data server over plain HTTP, so anyone who can answer for it
writes them. A thermometer's source path that spells a downloader job of its own
(`/st1.txt W Startup\\owned.bat`: fetch /st1.txt and write it to that file) reaches the
downloader as one encoded address: the readings are asked for at that address and delivered
into the window, and no file is written."""

from __future__ import annotations

from harness.folder_state import names_in
from harness.monitor_window import readings_shown, texts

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
