"""The Windows peers of the control layer, seen from outside: the demo form's controls show the
layer's state in Czech, take real clicks and keys, tick their timers under a message box,
receive another process's WM_SETTEXT bytes, put an icon with its hint and menu in the tray, and
host the system's browser control, which fetches pages and reports each navigation."""

from __future__ import annotations

import pytest

from harness.probe_client import (find_control, message_box, send_message, top_level_windows,
                                  window_tree)
from harness.tray import TRAY

CAPTION = "Zorbit2 ui demo"
TITLE = "Ukázka ui"  # the application's title: the caption of its message boxes
CLIENT_WIDTH = 460


class Demo:
    def __init__(self, rig, *args: str):
        self.rig = rig
        self.process = rig.start(rig.build_dir / "tools" / "ui_demo" / "ui_demo.exe", *args)
        self.tree()
        self.xid = rig.xdotool("search", "--name", f"^{CAPTION}$").split()[0]

    def tree(self) -> dict:
        tree = window_tree(self.rig, CAPTION, wait=30)
        assert tree is not None, "the demo form did not appear"
        return tree

    def control(self, cls: str, text: str | None = None) -> dict:
        found = find_control(self.tree(), cls=cls, text=text)
        assert found is not None, f"no {cls} {text!r}"
        return found

    def pid(self) -> int:
        return self.tree()["pid"]

    def label_starting(self, prefix: str) -> str:
        labels = _all(self.tree(), "Static")
        return next(label["text"] for label in labels if label["text"].startswith(prefix))

    def click(self, control: dict, button: int = 1) -> None:
        """Clicks the middle of a direct child of the form. Without a window manager the X
        window holds the menu bar and the client area, which ends at the status bar's bottom."""
        geometry = dict(line.split("=") for line in
                        self.rig.xdotool("getwindowgeometry", "--shell", self.xid).split())
        status = self.control("msctls_statusbar32")["bounds"]
        menu_height = int(geometry["HEIGHT"]) - (status[1] + status[3])
        left, top, width, height = control["bounds"]
        self.rig.xdotool("mousemove", "--window", self.xid, str(left + width // 2),
                         str(menu_height + top + height // 2), "click", str(button))


CHECK_BOX = "Webkamery pouze obnovit, nenačítat znovu"


def _all(tree: dict, cls: str) -> list[dict]:
    found = [tree] if tree["class"].lower() == cls.lower() else []
    for child in tree["children"]:
        found += _all(child, cls)
    return found


@pytest.fixture
def demo(rig):
    started = Demo(rig)
    yield started
    rig.stop(started.process)


def test_controls_show_the_layers_state_in_czech(demo, tmp_path):
    tree = demo.tree()
    edit = find_control(tree, "Edit", "Příliš žluťoučký kůň")
    box = find_control(tree, "Button", CHECK_BOX)
    combo = find_control(tree, "ComboBox")
    status = find_control(tree, "msctls_statusbar32")
    progress = find_control(tree, "msctls_progress32")
    up_down = find_control(tree, "msctls_updown32")
    receiver = find_control(tree, "ZorbitReceiver")

    assert box["checked"] == "unchecked"
    assert combo["items"] == ["Praha", "Brno", "Ostrava", "Plzeň", "České Budějovice"]
    assert combo["selected"] == 3
    assert status["parts"] == ["Stavový řádek", "Čas", "Připraveno"]
    assert (progress["position"], progress["range"]) == (40, [0, 100])
    assert (up_down["position"], up_down["range"]) == (200, [0, 255])
    assert find_control(tree, "Edit", "200") is not None  # the up-down's associated edit
    assert receiver["text"] == "Pocasi" and bytes.fromhex(receiver["ansi"]) == b"Pocasi"
    group_label = find_control(find_control(tree, "ZorbitPanel", " Zdrojová data "), "Static", "Uvnitř skupiny")
    # Design units are 96-dpi pixels: whatever the screen's dpi, positions scale as the form.
    scale = status["bounds"][2] / CLIENT_WIDTH
    for control, design in [(edit, [8, 8, 200, 21]), (receiver, [8, 220, 213, 21]),
                            (group_label, [10, 24, 200, 17])]:
        assert control["bounds"] == pytest.approx([v * scale for v in design], abs=1)
    # An auto-sized label stays at its place and takes the size of its text.
    ticks = next(node for node in tree["children"] if node["text"].startswith("Tiků: "))
    assert ticks["bounds"][:2] == pytest.approx([240 * scale, 8 * scale], abs=1)
    assert 0 < ticks["bounds"][2] < 210 * scale and 0 < ticks["bounds"][3] <= 17 * scale
    assert demo.rig.screenshot(tmp_path / "ui_demo.png").stat().st_size > 0


def test_clicks_on_the_check_box_step_through_its_three_states(demo):
    for state, shown in [("checked", "zaškrtnuto"), ("grayed", "šedé"),
                         ("unchecked", "nezaškrtnuto")]:
        demo.click(demo.control("Button", CHECK_BOX))
        assert demo.rig.wait_until(lambda: demo.control("Button", CHECK_BOX)["checked"] == state)
        assert demo.label_starting("Kliknuto:") == f"Kliknuto: {shown}"


def test_a_menu_shortcut_clicks_its_item(demo):
    demo.click(demo.control("Edit", "Příliš žluťoučký kůň"))  # the keyboard goes to the form
    demo.rig.xdotool("key", "F5")
    assert demo.rig.wait_until(
        lambda: demo.label_starting("Menu:") == "Menu: Aktualizovat zorbit")


def test_timers_tick_while_a_message_box_is_open(demo):
    demo.click(demo.control("Edit", "Příliš žluťoučký kůň"))
    demo.rig.xdotool("key", "ctrl+m")
    box = message_box(demo.rig, TITLE, wait=15)
    assert box is not None and box["text"] == "Ahoj, světe – zpráva"
    before = demo.label_starting("Tiků:")
    assert demo.rig.wait_until(lambda: demo.label_starting("Tiků:") != before)
    assert message_box(demo.rig, TITLE, press="OK")["closed"]


def test_text_sent_by_another_process_arrives_as_code_page_1250(demo, gorlan, gorlan_ini,
                                                                 data_server):
    document = "7|270|5||Neznámá|-12 Příliš žluťoučký kůň úpěl ďábelské ódy".encode("cp1250")
    gorlan_ini(Program=CAPTION)

    gorlan.run(data_server.url(f"bytes?hex={document.hex()}"))

    assert demo.label_starting("Přijato:") == "Přijato: " + document.decode("cp1250")
    receiver = demo.control("ZorbitReceiver")
    assert bytes.fromhex(receiver["ansi"]) == b"Pocasi"


def test_the_tray_icons_menu_opens_on_the_right_button_and_runs_its_items(demo):
    tray = window_tree(demo.rig, TRAY, wait=15)
    icons = _all(tray, "__winex11_tray_icon")
    assert icons, "no icon in the tray"
    left, top, width, height = icons[-1]["bounds"]  # the newest icon stands last
    tray_xid = demo.rig.xdotool("search", "--name", f"^{TRAY}$").split()[0]

    demo.rig.xdotool("mousemove", "--window", tray_xid, str(left + width // 2),
                     str(top + height // 2), "click", "3")
    assert demo.rig.wait_until(lambda: any(
        w["class"] == "#32768" and w["visible"] and w["pid"] == demo.pid()
        for w in top_level_windows(demo.rig)))
    # "Obnovit", the separator, "Konec": the last item closes the main form, ending the program.
    demo.rig.xdotool("key", "Down", "Down", "Return")
    assert demo.process.wait(timeout=15) == 0


# --- the browser pane ---------------------------------------------------------------------
# Wine's control shows nothing here (its HTML engine is switched off), but it asks the server
# for the page and reports every navigation before it happens.

PAGE = "pane/predpoved.html"


@pytest.fixture
def demo_navigating_to(rig, data_server):
    """Starts the demo with the address its browser pane's button navigates to; the marker
    "#znovu" makes the pane's handler navigate on to the address without it."""
    started = []

    def start(marker: str = "") -> tuple[Demo, str]:
        address = data_server.publish(PAGE, "<html><body>Předpověď</body></html>".encode())
        started.append(Demo(rig, address + marker))
        return started[-1], address

    yield start
    for demo in started:
        rig.stop(demo.process)


def embedded_control(demo) -> tuple[dict, dict] | None:
    """The pane and the system's control in it, once the control has come alive."""
    pane = find_control(demo.tree(), "ZorbitBrowser")
    embedded = find_control(pane, "Shell Embedding")
    return (pane, embedded) if embedded is not None else None


def test_the_browser_control_comes_with_the_first_page_and_follows_the_pane_size(
        demo_navigating_to):
    demo, _ = demo_navigating_to()
    # A pane that has shown no page yet holds no control, nor its libraries.
    assert find_control(demo.tree(), "ZorbitBrowser") is not None
    assert embedded_control(demo) is None

    demo.click(demo.control("Button", "Navigovat"))

    pane, embedded = demo.rig.wait_until(lambda: embedded_control(demo))
    assert embedded["bounds"] == [0, 0, *pane["bounds"][2:]]
    width = pane["bounds"][2]

    # The pane lies along the bottom of the form: a wider form makes it wider.
    demo.rig.xdotool("windowsize", demo.xid, str(width + 140), "500")

    assert demo.rig.wait_until(lambda: embedded_control(demo)[1]["bounds"][2] == width + 140)
    pane, embedded = embedded_control(demo)
    assert embedded["bounds"] == [0, 0, *pane["bounds"][2:]]


def test_the_browser_pane_reports_the_navigation_and_the_server_sees_the_request(
        demo_navigating_to, data_server):
    demo, address = demo_navigating_to()
    assert demo.label_starting("Navigace:") == "Navigace: nic"

    demo.click(demo.control("Button", "Navigovat"))

    assert demo.rig.wait_until(lambda: demo.label_starting("Navigace:") == f"Navigace: {address}")
    assert demo.rig.wait_until(lambda: f"/{PAGE}" in data_server.requests())


def test_a_navigation_started_inside_the_report_is_reported_in_its_turn(demo_navigating_to):
    demo, address = demo_navigating_to("#znovu")

    demo.click(demo.control("Button", "Navigovat"))

    assert demo.rig.wait_until(
        lambda: demo.label_starting("Navigace:") == f"Navigace: {address}#znovu | {address}")


# What the demo's scaling hook (tools/ui_demo/scaling_hook.h) answers to: WM_APP + 7.
SIMULATE_DPI_CHANGE = 0x8000 + 7
# Controls whose windows the layer sizes from the design. Not: a combo box's height and the
# status bar, which the system sizes; the browser pane's inner windows; the up-down, which
# the system already draws a pixel narrower than designed at the start.
DESIGNED = {"button", "edit", "zorbitpie", "zorbitpanel"}
# Labels fit their text: placed by the design, sized by their font.
TEXT_SIZED = {"static"}


def scaled_bounds(tree: dict, path: tuple = ()) -> dict[tuple, tuple[str, list[int]]]:
    """The bounds of the controls below the form that scale, by their place in the tree."""
    found = {}
    for index, child in enumerate(tree["children"]):
        kind = child["class"].lower()
        place = (*path, index, kind)
        if kind in DESIGNED | TEXT_SIZED and child["visible"]:
            found[place] = child["bounds"]
        found.update(scaled_bounds(child, place))
    return found


@pytest.mark.parametrize("dpi", [144, 120, 192])
def test_moved_to_a_monitor_of_other_scaling_the_controls_scale_with_it(demo, dpi):
    before = scaled_bounds(demo.tree())
    hook = next(window for window in top_level_windows(demo.rig)
                if window["class"] == "UiDemoScaling" and window["pid"] == demo.pid())

    assert send_message(demo.rig, hook["hwnd"], SIMULATE_DPI_CHANGE, dpi) == dpi
    after = scaled_bounds(demo.tree())

    assert after.keys() == before.keys() and len(before) > 10
    factor = dpi / 96
    for place, bounds in before.items():
        left, top, width, height = after[place]
        assert abs(left - bounds[0] * factor) <= 1 and abs(top - bounds[1] * factor) <= 1, \
            (place, bounds, after[place])
        if place[-1] in DESIGNED:
            assert abs(width - bounds[2] * factor) <= 1, (place, bounds, after[place])
            assert abs(height - bounds[3] * factor) <= 1, (place, bounds, after[place])
        else:
            # The text in the larger font takes at least the scaled room.
            assert width >= bounds[2] * factor - 1 and height >= bounds[3] * factor - 1, \
                (place, bounds, after[place])
