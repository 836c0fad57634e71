"""The definition files: the monitor's format, and dates that move only with their content."""

from __future__ import annotations

import calendar

from publisher import definitions
from publisher.model import Page, Station

STATIONS = [Station("Praha-Ruzyně", "LKPR", "/online/praha.php", 50.1, 14.26),
            Station("Brno-Tuřany", "LKTB", "/online/brno.php", 49.2, 16.7)]
SERVERS = ["https://zorbit.example.cz/", "https://zrcadlo.example.net/zorbit/"]
MORNING = calendar.timegm((2026, 12, 17, 7, 0, 0))
DAY = 24 * 3600


def test_tpl_ini_lists_the_thermometers_and_the_mirrors_in_code_page_1250():
    text = definitions.thermometers(STATIONS, SERVERS, {}, MORNING).decode("cp1250")
    assert text == ("[Main]\r\n1N=Praha-Ruzyně\r\n1C=/online/praha.php\r\n2N=Brno-Tuřany\r\n"
                    "2C=/online/brno.php\r\nD=17.12.2026\r\n\r\n[Servery]\r\n"
                    "S1=https://zorbit.example.cz/\r\nS2=https://zrcadlo.example.net/zorbit/\r\n"
                    "D=17.12.2026\r\n\r\n")


def test_pwc_ini_marks_webcams_and_keeps_the_time_stamp_placeholder():
    pages = [Page("Předpověď", "https://p.cz/?cas=§t", "yyyymmdd"),
             Page("Kamera", "https://k.cz/", "U", True)]
    text = definitions.pages(pages, {}, MORNING).decode("cp1250")
    assert "1C=https://p.cz/?cas=§t\r\n1F=yyyymmdd\r\n1T=\r\n" in text
    assert "2N=Kamera\r\n2C=https://k.cz/\r\n2F=U\r\n2T=1\r\nD=17.12.2026\r\n" in text


def test_a_date_moves_only_when_its_section_changes():
    dates: dict[str, list[str]] = {}
    first = definitions.thermometers(STATIONS, SERVERS, dates, MORNING)
    assert definitions.thermometers(STATIONS, SERVERS, dates, MORNING + 9 * DAY) == first
    # A new mirror dates the server list, not the thermometers.
    moved = definitions.thermometers(STATIONS, SERVERS[:1], dates, MORNING + 2 * DAY)
    assert definitions.date_of(dates, definitions.THERMOMETERS) == "17.12.2026"
    assert definitions.date_of(dates, definitions.SERVERS) == "19.12.2026"
    assert moved != first
    # Two changes on one day must still differ, or the second would never be fetched.
    definitions.thermometers(STATIONS[:1], SERVERS[:1], dates, MORNING + 2 * DAY + 3600)
    assert definitions.date_of(dates, definitions.THERMOMETERS) == "19.12.2026"
    definitions.thermometers(STATIONS, SERVERS[:1], dates, MORNING + 2 * DAY + 7200)
    assert definitions.date_of(dates, definitions.THERMOMETERS) == "19.12.2026-10:00"
