"""The main window worked from the keyboard as any dialog: Tab and Shift+Tab go from box to
box in their order, through the group boxes of the settings panel, and select what a box holds
so that typing replaces it; the arrow keys go from check box to check box within a group."""

from __future__ import annotations

from harness.command_panel import open_panel
from harness.monitor_window import control, controls, point_at, shown_form

SETTINGS = "[Obecne]\nServer={server}\nCheckVer=0\n"


def boxes(form: dict, within: str) -> list[dict]:
    """The edits of a group box in reading order."""
    found = controls(form, cls="Edit", within=within)
    return sorted(found, key=lambda box: (box["at"][1], box["at"][0]))


def test_tab_goes_from_box_to_box_and_typing_replaces_what_the_box_held(rig, monitor,
                                                                        data_server):
    monitor(SETTINGS.format(server=data_server.url("")))
    assert shown_form(rig) is not None
    form = open_panel(rig)
    path = boxes(form, " Získávání dat ")[0]
    before = path["text"]

    point_at(rig, form, path, None, None, "click", "1")
    # Forward to the time-out, on to the retries, back to the time-out; then past the check
    # box below them into the next group box, the transparency.
    for step in (["Tab"], ["type", "12"], ["Tab"], ["type", "7"], ["shift+Tab"], ["type", "4"],
                 ["Tab"], ["Tab"], ["Tab"], ["type", "200"]):
        rig.xdotool(*(step if step[0] == "type" else ["key", *step]))

    def typed():
        now = shown_form(rig)
        texts = [box["text"] for box in boxes(now, " Získávání dat ")] if now else []
        alpha = control(now, cls="Edit", within=" TinyZorbit ")["text"] if now else ""
        return (texts, alpha) if texts[1:] == ["4", "7"] and alpha == "200" else None
    found = rig.wait_until(typed, timeout=10, interval=0.3)
    assert found, "Tab did not reach the boxes in their order"
    assert found[0][0] == before


def check_states(form: dict) -> dict[str, str]:
    return {box["text"]: box["checked"] for box in controls(form, cls="Button", within=" Obecné ")}


def test_the_arrow_keys_go_from_check_box_to_check_box_within_their_group(rig, monitor,
                                                                         data_server):
    monitor(SETTINGS.format(server=data_server.url("")))
    assert shown_form(rig) is not None
    form = open_panel(rig)
    before = check_states(form)
    # Tab from the last box of the top band, past the two lists, reaches the panel's first
    # check box; Down and Space tick the second; Up twice wraps round to the last one.
    webcam = max(controls(form, cls="Edit", within=" Aktualizace "), key=lambda box: box["at"][1])
    point_at(rig, form, webcam, None, None, "click", "1")
    for key in ("Tab", "Tab", "Tab", "Down", "space", "Up", "Up", "space"):
        rig.xdotool("key", key)

    flipped = {"Při ukončení uložit nastavení", "Spouštět minimalizovaně"}
    expected = {text: ({"checked": "unchecked", "unchecked": "checked"}[state]
                       if text in flipped else state) for text, state in before.items()}
    after = rig.wait_until(lambda: (f := shown_form(rig)) and check_states(f) == expected and f,
                           timeout=10, interval=0.3)
    assert after, (before, check_states(shown_form(rig)))
