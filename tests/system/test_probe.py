"""The probe reads and answers a message box of another process, Czech text included."""

from __future__ import annotations

from harness.probe_client import message_box
from harness.wine_rig import windows_path

# Wine's script host shows a system message box and exits with the answer's number; it
# reads scripts in the ANSI code page.
SCRIPT = 'WScript.Quit MsgBox("Opravdu si přejete uložit nastavení programu?", 36, "Zorbit2 – dotaz")\r\n'
ANSWER_NO = 7


def test_reads_a_message_box_and_presses_its_button(rig, tmp_path):
    script = tmp_path / "dotaz.vbs"
    script.write_text(SCRIPT, encoding="cp1250")
    host = rig.start("wscript.exe", windows_path(script))

    box = message_box(rig, "Zorbit2 – dotaz", press="Ne", wait=15)

    assert box["text"] == "Opravdu si přejete uložit nastavení programu?"
    assert box["buttons"] == ["Ano", "Ne"] and box["icon"]
    assert box["closed"]
    assert host.wait(timeout=10) == ANSWER_NO
