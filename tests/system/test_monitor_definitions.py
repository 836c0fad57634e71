"""The definition files as a user refreshes them: "Program > Aktualizovat zdrojová data"
answered Yes twice has the downloader fetch both files from the data server, keeps the former
ones as backups, reloads the lists and reports; the settings panel's restore then brings the
former definitions back and keeps the fetched ones as the backups."""

from __future__ import annotations

import os
import time
import urllib.request

from harness.command_panel import open_panel
from harness.monitor_window import answer, control, point_at, press, shown_form, status_panels, walk
from harness.probe_client import message_box

MONTH_AGO = time.time() - 30 * 24 * 60 * 60
TPL_QUESTION = "Přejete si aktualizovat soubor obsahující data online zorbitů (tpl.ini)?"
PWC_QUESTION = "Přejete si aktualizovat soubor obsahující data počasí a webkamer (pwc.ini)?"


def publish_renamed(data_server, name: str, old: str, new: str) -> bytes:
    """Serves the site's definition file with one entry renamed; returns the bytes served."""
    template = (data_server.root / name).read_text(encoding="utf-8")
    assert old in template, (name, old)
    data_server.publish(name, template.replace(old, new).encode("utf-8"))
    return urllib.request.urlopen(data_server.url(name)).read()


def first_items(rig) -> set[str] | None:
    """The first items of the thermometer and page lists, once the form is found."""
    form = shown_form(rig)
    if form is None:
        return None
    return {node["items"][0] for node in walk(form) if node["class"] == "ComboBox"
            and " Zdrojová data " in node["path"] and node.get("items")}


def test_the_source_data_are_refreshed_from_the_server_and_restored(rig, monitor, data_server,
                                                                   install_dir):
    data = install_dir / "Data"
    former = {name: (data / name).read_bytes() for name in ("tpl.ini", "pwc.ini")}
    # Installed long ago: only what the downloader writes now counts as arrived.
    for name in former:
        os.utime(data / name, (MONTH_AGO, MONTH_AGO))
    served = {"tpl.ini": publish_renamed(data_server, "tpl.ini", "1N=Praha-Ruzyně",
                                         "1N=Praha-Libuš"),
              "pwc.ini": publish_renamed(data_server, "pwc.ini", "1N=Předpověď pro Čechy",
                                         "1N=Předpověď pro Bohemii")}
    process = monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\nStartTep=0\n")
    assert shown_form(rig) is not None
    press(rig, "F10", "Down", "Down", "Return")
    answer(rig, "Ano", TPL_QUESTION)
    answer(rig, "Ano", PWC_QUESTION)

    report = message_box(rig, "Informace", wait=40)
    assert report is not None, "no report"
    assert report["text"].replace("\r\n", "\n") == (
        "Následující soubory byly zaktualizovány:\ntpl.ini\npwc.ini")
    assert message_box(rig, "Informace", press="OK", wait=5)["closed"]
    for name, stem in (("tpl.ini", "tpl"), ("pwc.ini", "pwc")):
        assert (data / name).read_bytes() == served[name], name
        assert (data / f"{stem}.old").read_bytes() == former[name], name
    assert first_items(rig) == {"Praha-Libuš", "Předpověď pro Bohemii"}

    # The settings panel's restore: Yes to both files.
    form = open_panel(rig)
    point_at(rig, form, control(form, text="Obnovit předchozí zdrojová data"), None, None,
             "click", "1")
    answer(rig, "Ano", "Přejete si obnovit tpl.ini?")
    answer(rig, "Ano", "Přejete si obnovit pwc.ini?")
    told = message_box(rig, "Informace", press="OK", wait=10)
    assert told and told["text"].replace("\r\n", "\n") == (
        "Následující soubory byly obnoveny ze zálohy:\ntpl.ini\npwc.ini\n"
        "Použijí se po příštím spuštění programu.")

    for name, stem in (("tpl.ini", "tpl"), ("pwc.ini", "pwc")):
        assert (data / name).read_bytes() == former[name], name
        assert (data / f"{stem}.old").read_bytes() == served[name], name
    # The restored lists come with the next start.
    rig.stop(process)
    monitor(None)
    assert rig.wait_until(lambda: first_items(rig), timeout=20) == {
        "Praha-Ruzyně", "Předpověď pro Čechy"}


def test_a_file_the_server_does_not_have_is_reported_as_not_fetched(rig, monitor, data_server,
                                                                    install_dir):
    data = install_dir / "Data"
    for name in ("tpl.ini", "pwc.ini"):
        os.utime(data / name, (MONTH_AGO, MONTH_AGO))
    served = publish_renamed(data_server, "tpl.ini", "1N=Praha-Ruzyně", "1N=Praha-Libuš")
    (data_server.root / "pwc.ini").unlink()
    former_pwc = (data / "pwc.ini").read_bytes()
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\nStartTep=0\n")
    assert shown_form(rig) is not None
    press(rig, "F10", "Down", "Down", "Return")
    answer(rig, "Ano", TPL_QUESTION)
    answer(rig, "Ano", PWC_QUESTION)

    # The wait takes some 25 seconds; meanwhile the window goes on: its clock keeps ticking.
    clocks = set()
    deadline = time.monotonic() + 40
    while (len(clocks) < 3 and time.monotonic() < deadline
           and message_box(rig, "Varování", wait=0) is None):
        clocks.add(status_panels(shown_form(rig, wait=2))[0])
        clocks.discard("")
        time.sleep(1)
    assert len(clocks) >= 3, f"the window stood still while waiting: {clocks}"

    report = message_box(rig, "Varování", press="OK", wait=40)
    assert report is not None, "no report"
    assert report["text"].replace("\r\n", "\n") == (
        "Následující soubory byly zaktualizovány:\ntpl.ini\n\n"
        "Následující soubory se nepodařilo stáhnout:\npwc.ini")
    assert (data / "tpl.ini").read_bytes() == served
    assert (data / "pwc.ini").read_bytes() == former_pwc
    # What did arrive is in use.
    assert rig.wait_until(lambda: "Praha-Libuš" in (first_items(rig) or ()), timeout=10)
