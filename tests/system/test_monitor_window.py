"""The monitor's window as a user works it: hints on the controls, the settings panel opened
with F8, its units and pictures in place, settings saved from the menu and found again after a
restart, the station's page opened from the status bar, and Czech letters intact whatever the
system's language."""

from __future__ import annotations

import re
from pathlib import Path

import pytest

from harness.boxes import answer_box, screen_pixels
from harness.build import ARTIFACTS
from harness.command_panel import open_panel
from harness.monitor_window import (answer, choose_in_list, client_origin, control, controls,
                                    focus_form, point_at, press, readings_shown, shown_form,
                                    status_panels, texts, tooltips)
from harness.probe_client import message_box
from harness.shell_capture import capture_browser
from harness.wine_rig import windows_path

STATION = "Praha-Ruzyně"
ENGLISH = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


@pytest.mark.parametrize("name, hint, on_panel", [
    ("Aktualizovat", "Aktualizuje počasí/WebCam", False),  # a button, a window of its own
    (None, "Je -- °C", False),  # the thermometer picture, drawn by its panel
    # Check boxes of the settings panel.
    ("Při ukončení uložit nastavení",
     "Zorbit2 uloží nastavení, když ho ukončíte z nabídky nebo zavřením okna", True),
    ("Po spuštění stáhnout data", "Zorbit2 hned po spuštění stáhne aktuální meteo data", True),
])
def test_a_control_shows_its_hint_while_the_pointer_rests_on_it(rig, monitor, data_server,
                                                                 name, hint, on_panel):
    monitor(f"[Obecne]\nServer={data_server.url('')}\n")
    form = readings_shown(rig)
    assert form is not None, "no readings shown"
    if on_panel:
        form = open_panel(rig)
    if name:
        point_at(rig, form, control(form, text=name))
    else:
        # The picture stands left of the readings' first caption.
        point_at(rig, form, control(form, text="Aktuální teplota"), -20, 40)
    shown = rig.wait_until(lambda: tooltips(rig), timeout=10, interval=0.3)
    assert shown == [hint]


def readings_interval_box(form: dict) -> dict:
    """The box of the readings' interval: the top one of the " Aktualizace " group."""
    return min(controls(form, cls="Edit", within=" Aktualizace "), key=lambda box: box["at"][1])


def save_from_the_menu(rig) -> None:
    """Program > Uložit nastavení by keyboard (the item is second from the end, the menu
    wraps), then Yes to the question."""
    for key in ("F10", "Down", "Up", "Up", "Return"):
        rig.xdotool("key", key)
    answer(rig, "Ano", "Opravdu si přejete uložit nastavení programu?")


SAVED_ORDER = [
    "[Main]", "TepInt", "PocInt", "WCmInt", "OnLineTep", "PocWebCam",
    "[ZiskDat]", "Gorlan", "Timeout", "TimeoutRetry", "WCObnov",
    "[Obecne]", "Offline", "SaveExit", "StartTep", "NeaktPWC", "StartMin", "Server", "CheckVer",
    "[TinyTep]", "Alpha", "OpOver", "AOT",
]


def saved_settings(path) -> list[tuple[str, str]] | None:
    if not path.exists():
        return None
    lines = [line for line in path.read_bytes().decode("cp1250").split("\r\n") if line]
    pairs = [tuple(line.split("=", 1)) if "=" in line else (line, "") for line in lines]
    return pairs if len(pairs) == len(SAVED_ORDER) else None


def test_settings_saved_from_the_menu_come_back_after_a_restart(rig, monitor, data_server,
                                                                  install_dir):
    process = monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    form = readings_shown(rig)
    assert form is not None, "no readings shown"
    # The user picks the third thermometer and sets the readings interval to 45 minutes; the
    # menu keys go to the window from the interval's box.
    choose_in_list(rig, STATION, "Down", "Down")
    assert rig.wait_until(lambda: "//online/snezka.php" in data_server.requests(), timeout=30)
    point_at(rig, form, readings_interval_box(form), None, None, "click", "1")
    rig.xdotool("key", "End", "BackSpace", "BackSpace", "BackSpace")
    rig.xdotool("type", "45")

    (install_dir / "zorbit2.ini").unlink()
    save_from_the_menu(rig)
    saved = rig.wait_until(lambda: saved_settings(install_dir / "zorbit2.ini"), timeout=10)
    assert saved, "no settings file written"
    assert [key for key, _ in saved] == SAVED_ORDER
    values = dict(saved)
    assert (values["TepInt"], values["OnLineTep"], values["Server"]) == (
        "45", "2", data_server.url(""))

    rig.stop(process)
    monitor(None)
    def restored():
        form = shown_form(rig)
        return form if form and "Sněžka" in texts(form) else None
    form = rig.wait_until(restored, timeout=30, interval=0.5)
    assert form is not None, "the chosen thermometer did not come back"
    assert readings_interval_box(form)["text"] == "45"


def test_a_save_that_meets_a_held_settings_file_reports_it_and_keeps_the_file(
        rig, monitor, data_server, install_dir, held_files):
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert readings_shown(rig) is not None, "no readings shown"
    settings = install_dir / "zorbit2.ini"
    before = settings.read_bytes()
    # Held for longer than a writer waits, as an editor or a backup tool may hold it.
    held_files(settings, seconds=60)

    focus_form(rig)
    save_from_the_menu(rig)

    box = answer_box(rig, "Zorbit2", wait=30)
    assert box is not None, "no error box"
    assert box["text"].lower() == f"unable to write to {windows_path(settings)}".lower()
    assert settings.read_bytes() == before
    assert not [path.name for path in install_dir.iterdir() if path.suffix == ".tmp"]


def test_a_click_on_the_station_text_opens_its_page_in_the_browser(rig, monitor, data_server,
                                                                    tmp_path):
    opened = capture_browser(rig, tmp_path)
    monitor(f"[Obecne]\nServer={data_server.url('')}\n")
    form = readings_shown(rig)
    assert form is not None, "no readings shown"
    assert status_panels(form)[2].startswith("Naměřeno v ")

    status_bar = control(form, cls="msctls_statusbar32")
    point_at(rig, form, status_bar, 300, None, "click", "1")
    assert rig.wait_until(lambda: opened.exists() and opened.read_text(), timeout=20)
    assert opened.read_text().split() == [data_server.url("soft/zorbit/stanice/praha.html")]


def test_czech_letters_arrive_intact_under_an_english_system(rig, monitor, data_server):
    # The console's code page tells the system's language: 852 is the Czech one.
    code_page = rig.run(Path("cmd"), "/c", "chcp", env=ENGLISH).stdout
    assert re.search(r"\d+", code_page) and "852" not in code_page, code_page
    monitor(f"[Obecne]\nServer={data_server.url('')}\n", env=ENGLISH)
    form = readings_shown(rig)
    assert form is not None, "no readings shown"
    # Each of these came in the delivered text: the station on the update button, the
    # forecast line, the station text in the status bar.
    assert control(form, cls="Button", text=STATION)
    forecast = [t for t in texts(form) if t.startswith("Zítra ")]
    assert forecast and re.search(r", teploty -?\d+ až -?\d+ °C\.$", forecast[0]), forecast
    assert status_panels(form)[2].startswith("Naměřeno v ")


PANEL = [" Obecné ", " Získávání dat ", " TinyZorbit ", " Ostatní ", " Příkazová řádka "]


def test_f8_opens_the_settings_panel_in_the_panes_place_and_closes_it(rig, monitor, data_server):
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert shown_form(rig) is not None

    def panel(visible: bool):
        def state():
            form = shown_form(rig)
            boxes = [control(form, text=caption) for caption in PANEL] if form else []
            return form if boxes and all(box["visible"] == visible for box in boxes) else None
        return rig.wait_until(state, timeout=15, interval=0.3)

    press(rig, "F8")
    opened = panel(True)
    assert opened is not None, "the panel did not open"
    assert control(opened, cls="ZorbitBrowser")["bounds"][0] < 0  # the pane out of sight
    rig.screenshot(ARTIFACTS / "monitor-settings-panel.png", opened["bounds"])

    rig.xdotool("key", "F8")
    closed = panel(False)
    assert closed is not None, "the panel did not close"
    assert control(closed, cls="ZorbitBrowser")["bounds"][0] == 0


def overlap(a: list[int], b: list[int]) -> bool:
    """Whether two rectangles (left, top, width, height) share a pixel."""
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
            a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


# The boxes a caption may name; the wind's pie lies under the readings' labels by design.
BOXES = {"Edit", "ComboBox", "msctls_updown32"}


def covered_captions(tree: dict) -> list[tuple[str, str, str]]:
    """Each label with a box beside it that overlaps it."""
    shown = [child for child in tree["children"] if child["visible"]]
    labels = [child for child in shown if child["class"] == "Static"]
    boxes = [child for child in shown if child["class"] in BOXES]
    covered = [(label["text"], box["class"], box["text"]) for label in labels for box in boxes
               if overlap(label["bounds"], box["bounds"])]
    return covered + [found for child in shown for found in covered_captions(child)]


def test_no_caption_of_the_window_or_its_settings_panel_runs_under_its_box(rig, monitor,
                                                                          data_server):
    # A label takes the width of its text in the font the system resolves: a font wider
    # than the designed one pushes "WebCam", "Timeout po" and "sec, opakovat" under the
    # boxes beside them.
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert shown_form(rig) is not None
    form = open_panel(rig)
    assert covered_captions(form) == []


def test_the_page_intervals_show_their_units_right_of_their_arrows(rig, monitor, data_server):
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    form = shown_form(rig)
    assert form is not None
    group = control(form, text=" Aktualizace ")
    rows = sorted(controls(form, cls="msctls_updown32", within=" Aktualizace "),
                  key=lambda arrows: arrows["at"][1])
    # The forecast's interval in minutes, the webcam's in seconds; the readings' row has none.
    for arrows, unit in zip(rows[1:], ["min", "sec"]):
        label = control(form, cls="Static", text=unit, within=" Aktualizace ")
        middle = label["at"][1] + label["bounds"][3] / 2
        assert arrows["at"][1] <= middle <= arrows["at"][1] + arrows["bounds"][3], unit
        assert arrows["at"][0] + arrows["bounds"][2] <= label["at"][0], unit
        # Whole inside the group box's frame.
        assert label["at"][0] + label["bounds"][2] <= group["at"][0] + group["bounds"][2] - 2, unit


def test_the_downloaders_browse_button_shows_a_folder(rig, monitor, data_server):
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert shown_form(rig) is not None
    form = open_panel(rig)
    button = control(form, cls="Button", text="", within=" Získávání dat ")
    left, top = client_origin(form)
    pixels = screen_pixels(rig, [left + button["at"][0], top + button["at"][1],
                                 button["bounds"][2], button["bounds"][3]])
    # The folder's yellow, which nothing else on the panel has.
    assert sum(r > 200 and g > 150 and b < 120 for r, g, b in pixels) >= 20


def test_the_transparency_box_keeps_the_focus_until_its_three_digits_are_complete(
        rig, monitor, data_server):
    monitor(f"[Obecne]\nServer={data_server.url('')}\nCheckVer=0\n")
    assert shown_form(rig) is not None
    form = open_panel(rig)

    alpha = control(form, cls="Edit", within=" TinyZorbit ")
    point_at(rig, form, alpha, None, None, "click", "1")
    rig.xdotool("key", "End", "BackSpace", "BackSpace", "BackSpace")
    rig.xdotool("type", "12x")  # the box takes digits only
    # Leaving for another box of the panel.
    point_at(rig, form, control(form, cls="Edit", text="5", within=" Získávání dat "), None, None,
             "click", "1")
    box = message_box(rig, "Zorbit2", press="OK", wait=10)
    assert box and box["text"] == "Invalid input value.  Use escape key to abandon changes"
    assert control(shown_form(rig), cls="Edit", within=" TinyZorbit ")["text"] == "12"
