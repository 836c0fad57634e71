"""The monitor's self-update as its user meets it: the question, and the menu item that asks
the data server."""

from __future__ import annotations

from monitor_window import press

NEXT_MONITOR, NEXT_DOWNLOADER = "1.0.2.0", "1.1.2.0"
MONITOR_QUESTION = (
    "Na Internetu existuje novější verze programu Zorbit2. Přejete si ji stáhnout?\n"
    f"Vaše verze: 1.0.1.0, verze na Internetu: {NEXT_MONITOR}\n\n"
    "UPOZORNĚNÍ: Program Zorbit2 bude ukončen a následně znovu spuštěn, můžete přijít o "
    "neuložené nastavení! Přejete si i přesto aktualizovat program?")


def check_from_help_menu(rig) -> None:
    """Help > "Je novější verze?" from the keyboard: past Obsah, Rejstřík, Internetový manuál
    and Licence."""
    press(rig, "F10", "Right", "Down", "Down", "Down", "Down", "Down", "Return")
