"""Whole publishing runs with the national institute's stations among the others, against its
stand-in and the other upstreams' on loopback: the records of stations only the institute
reports, a station with both sources taking the newer values, and what a failing institute
leaves."""

from __future__ import annotations

import logging
from datetime import datetime, timezone

import pytest

from publisher import readings
from publisher.fake_chmi import FakeChmi, day_of
from publisher.run_test import NOW, report, site, upstream  # noqa: F401 (fixtures)
from publisher.sources import chmi_test
from publisher.sources.chmi_test import CHURANOV, DOKSANY, HOLESOV, LIBUS, SNEZKA, configured

# The stand-in's moments moved so that its newest is seven minutes before the run, three after
# the METAR report the run's Praha-Ruzyně gets.
MOVED = NOW - chmi_test.NOW
NEWEST = chmi_test.NINE + MOVED
INSTITUTE_ONLY = (LIBUS, CHURANOV, DOKSANY, SNEZKA)


def clock(moment: int) -> str:
    return f"{datetime.fromtimestamp(moment, timezone.utc).astimezone(readings.PRAGUE):%H:%M}"


def station_table(listed) -> str:
    station = configured(listed)
    return (f'[[station]]\nname = "{station.name}"\nwsi = "{station.wsi}"\n'
            f'path = "{station.path}"\nlatitude = {station.latitude}\n'
            f"longitude = {station.longitude}\n\n")


@pytest.fixture
def chmi():
    with FakeChmi() as fake:
        chmi_test.put_day(fake, day_of(NOW), MOVED)
        yield fake


@pytest.fixture
def both(site, chmi):  # noqa: F811 (a fixture)
    """The run's site with the institute's stations, and Praha-Ruzyně also the institute's
    Holešov."""
    site.configure("timeout = 2\n", f'timeout = 2\nchmi_url = "{chmi.now_url}"\n')
    site.configure('icao = "LKPR"\n', f'icao = "LKPR"\nwsi = "{HOLESOV.wsi}"\n')
    site.configure("[[page]]", "".join(map(station_table, INSTITUTE_ONLY)) + "[[page]]")
    return site


def record(site, listed) -> list[str]:
    return site.record(configured(listed).path.rsplit("/", 1)[-1])


@pytest.mark.parametrize("listed, fields", [
    # The institute's own sea-level pressure and cloud cover from its hourly file.
    (LIBUS, ["Praha, Libuš", "215", "3,4", "78", "Oblačno", "12", "1022",
             f"Naměřeno v {clock(NEWEST)}, nárazy 6,2 m/s"]),
    # No humidity in the newest moment; the station's pressure reduced to sea level.
    (CHURANOV, ["Churáňov", "260", "7,8", "", "Neznámá", "-2", "1012",
                f"Naměřeno v {clock(NEWEST)}, nárazy 12,6 m/s"]),
    # Calm: no direction, no gusts.
    (DOKSANY, ["Doksany", "-", "0,0", "99", "Neznámá", "-1", "1023",
               f"Naměřeno v {clock(NEWEST)}"]),
    # A variable direction is none; no pressure at all.
    (SNEZKA, ["Sněžka", "-", "15,2", "100", "Neznámá", "-6", "",
              f"Naměřeno v {clock(NEWEST)}, nárazy 24,8 m/s"]),
], ids=["hourly", "station pressure", "calm", "variable direction"])
def test_a_station_only_the_institute_reports_is_published_field_by_field(both, listed, fields):
    both.run()

    shown = record(both, listed)
    assert shown[:8] == fields
    assert shown[8:] == [readings.NO_FORECAST, "https://zorbit.example.cz/soft/zorbit/stanice/"
                         f"{configured(listed).slug}.html"]
    assert "Zdroj dat: ČHMÚ (CC BY 4.0)" in (
        both.out / f"soft/zorbit/stanice/{configured(listed).slug}.html").read_text("utf-8")


def test_a_station_with_both_sources_takes_each_value_from_the_newer_that_has_it(
        both, upstream):  # noqa: F811 (a fixture)
    both.run()
    # The institute's Holešov, three minutes newer, has wind and humidity but no usable
    # temperature and no pressure; METAR's Ruzyně has them, and the sky.
    assert both.record("praha.php")[:8] == [
        "Praha-Ruzyně", "90", "2,0", "61", "Skoro jasno", "5", "1013",
        f"Naměřeno v {clock(NEWEST)}, nárazy 3,5 m/s"]

    # A METAR report newer than the institute's, with every value.
    upstream.reports["LKPR"].insert(0, report("LKPR", -4, "25014KT 9999 SCT030 06/M01 Q1012"))
    both.run(minutes_later=5)
    assert both.record("praha.php")[:8] == [
        "Praha-Ruzyně", "250", "7,2", str(readings.relative_humidity(6, -1)), "Polojasno", "6",
        "1012", f"Naměřeno v {clock(NOW + 240)}"]


@pytest.mark.parametrize("fault", ["failing", "garbled", "missing"])
def test_an_institute_that_fails_leaves_its_stations_last_records(both, chmi, fault, caplog):
    both.run()
    before = {listed: record(both, listed) for listed in INSTITUTE_ONLY}
    chmi_test.put_day(chmi, day_of(NOW), MOVED + 600)  # what the run would otherwise take
    getattr(chmi, fault).add("data/*")

    with caplog.at_level(logging.WARNING, logger="publisher"):
        both.run(minutes_later=5)

    assert {listed: record(both, listed) for listed in INSTITUTE_ONLY} == before
    assert both.record("praha.php")[1] == "90"  # the institute's wind, still the newer
    assert any(m.startswith("Data ČHMÚ nepřišla") or "ČHMÚ dnes ani včera" in m
               for m in caplog.messages), caplog.messages
