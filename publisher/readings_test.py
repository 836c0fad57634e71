"""The readings record: each field as the monitor reads it, from real-looking reports."""

from __future__ import annotations

import calendar

import pytest

from publisher import readings
from publisher.metar import decode
from publisher.model import Station

PRAHA = Station("Praha-Ruzyně", "LKPR", "/online/praha.php", 50.1, 14.26)
LINK = "https://zorbit.example.cz/soft/zorbit/stanice/praha.html"
# 17 December 2026, 10:40 UTC: 11:40 in Prague.
NOW = calendar.timegm((2026, 12, 17, 10, 40, 0))


def fields(report: str, now: int = NOW, forecast: str = "Zítra jasno, teploty 1 až 5 °C."):
    seen = readings.observation(decode(report), now)
    return readings.fields(PRAHA, seen, forecast, LINK, now)


@pytest.mark.parametrize("report, direction, speed, cloudiness, temperature, message", [
    ("METAR LKPR 171030Z 24012KT 9999 FEW030 05/M01 Q1013=",
     "240", "6,2", "Skoro jasno", "5", "Naměřeno v 11:30"),
    ("LKPR 171030Z 24045KT 9999 SCT030 BKN050CB M05/M08 Q0998",
     "240", "23,2", "Oblačno", "-5", "Naměřeno v 11:30"),  # 23.15 m/s rounds up
    ("LKPR 171030Z 18009KMH CAVOK M00/M02 Q1020", "180", "2,5", "Jasno", "0", "Naměřeno v 11:30"),
    ("LKPR 171030Z 27005MPS 9999 OVC008 12/10 Q1005", "270", "5,0", "Zataženo", "12",
     "Naměřeno v 11:30"),
    ("LKPR 171030Z VRB02KT 0300 FG VV001 M01/M01 Q1025", "-", "1,0", "Obloha neviditelná", "-1",
     "Naměřeno v 11:30"),
    ("LKPR 171030Z 00000KT 9999 NSC 03/01 Q1030", "-", "0,0", "Jasno", "3", "Naměřeno v 11:30"),
    ("LKPR 171030Z AUTO 31015G27KT 9999 ///////// Q1002", "310", "7,7", "Neznámá", "-",
     "Naměřeno v 11:30, nárazy 13,9 m/s"),
    ("SPECI LKPR 171030Z 300V360 33008KT 9999 SCT020TCU BKN100 07/02 Q1011 NOSIG",
     "330", "4,1", "Oblačno", "7", "Naměřeno v 11:30"),
    ("LKPR 171030Z 28050GP99KT 9999 FEW030 05/M01 Q1013", "280", "25,7", "Skoro jasno", "5",
     "Naměřeno v 11:30, nárazy 50,9 m/s"),  # gusts of 99 kt at least
    ("LKPR 170830Z 24012KT 9999 FEW030 05/M01 Q1013", "-", "-", "Skoro jasno", "-",
     "Stanice nehlásí, poslední zpráva v 09:30"),  # two hours and ten minutes old
    ("LKPR 302330Z 24012KT 9999 FEW030 05/M01 Q1013", "-", "-", "Skoro jasno", "-",
     "Stanice nehlásí, poslední zpráva 1. 12. v 00:30"),  # the 30th is of last month
])
def test_each_report_gives_the_fields_the_monitor_shows(report, direction, speed, cloudiness,
                                                        temperature, message):
    values = fields(report)
    assert len(values) == 10
    assert (values[0], values[1], values[2], values[4], values[5], values[7]) == (
        PRAHA.name, direction, speed, cloudiness, temperature, message)
    assert values[8] == "Zítra jasno, teploty 1 až 5 °C." and values[9] == LINK


def test_humidity_and_pressure_fill_the_fields_the_monitor_does_not_read():
    values = fields("LKPR 171030Z 24012KT 9999 FEW030 05/M01 Q1013")
    assert (values[3], values[6]) == ("65", "1013")
    assert fields("LKPR 171030Z 24012KT 9999 FEW030 /////")[3:7:3] == ["", ""]


def test_a_station_never_heard_and_a_missing_forecast_say_so():
    values = readings.fields(PRAHA, None, "", LINK, NOW)
    assert values[1:9] == ["-", "-", "", "Neznámá", "-", "", readings.NO_REPORT,
                           readings.NO_FORECAST]


def test_the_record_is_one_line_of_ten_fields_in_code_page_1250():
    values = fields("LKPR 171030Z 24012KT 9999 FEW030 05/M01 Q1013",
                    forecast="Zítra |déšť\r\n a  vítr ☂")
    data = readings.record(values)
    text = data.decode("cp1250")
    assert text.count("|") == 9 and "\n" not in text and "\r" not in text
    assert text.split("|")[8] == "Zítra /déšť a vítr ?"
    assert text.startswith("Praha-Ruzyně|240|6,2|")


def test_a_report_from_just_before_a_new_month_is_dated_in_the_old_one():
    report = decode("LKPR 312350Z 24012KT 9999 FEW030 05/M01 Q1013")
    january_first = calendar.timegm((2027, 1, 1, 0, 5, 0))
    assert readings.report_time(report, january_first) == calendar.timegm(
        (2026, 12, 31, 23, 50, 0))
