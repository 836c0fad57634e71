"""The monitor's self-update as its user meets it: the question, and the menu item that asks
the data server."""

from __future__ import annotations

from harness.monitor_window import press

NEXT_MONITOR, NEXT_DOWNLOADER = "1.0.2.0", "1.1.2.0"
# What the build makes after the next release, for an update of an updated monitor.
LATER_MONITOR = "1.0.3.0"


def monitor_question(offered: str, yours: str = "1.0.1.0") -> str:
    return (
        "Na Internetu existuje novější verze programu Zorbit2. Přejete si ji stáhnout?\n"
        f"Vaše verze: {yours}, verze na Internetu: {offered}\n\n"
        "UPOZORNĚNÍ: Program Zorbit2 bude ukončen a následně znovu spuštěn, můžete přijít o "
        "neuložené nastavení! Přejete si i přesto aktualizovat program?")


MONITOR_QUESTION = monitor_question(NEXT_MONITOR)

def check_from_help_menu(rig) -> None:
    """Help > "Je novější verze?" from the keyboard: past Obsah, Rejstřík, Internetový manuál
    and Licence."""
    press(rig, "F10", "Right", "Down", "Down", "Down", "Down", "Down", "Return")
