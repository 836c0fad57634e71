"""The national institute's observations against its stand-in: each published value of a few
kinds of station, yesterday's rows while today's file is not there yet, what a bad file or a
failing server leaves, and a run with nothing new asking only conditionally."""

from __future__ import annotations

import dataclasses
import json
import time
from fractions import Fraction

import pytest

from publisher.fake_chmi import HOURLY, TEN_MINUTES, FakeChmi, Flagged, Station as Listed, day_of
from publisher.http_fetch import USER_AGENT, Limits, UpstreamError
from publisher.model import Observation, Station
from publisher.sources.chmi import ChmiSource
from publisher.sources.chmi_observation import sea_level_pressure
from publisher.sources.source import Question

NOW = 1791709620  # 2026-10-11 09:07 UTC
TODAY, YESTERDAY = day_of(NOW), day_of(NOW - 86400)
NINE, TEN_TO_NINE = 1791709200, 1791708600  # 09:00 and 08:50 today
LATE_YESTERDAY = 1791676200  # 2026-10-10 23:50

LIBUS = Listed("0-20000-0-11520", "Praha, Libuš", 50.007778, 14.446944, 302.04,
               hourly=("PPPP", "N", "SRA1H"))
CHURANOV = Listed("0-20000-0-11457", "Churáňov", 49.068333, 13.615, 1118.0)
DOKSANY = Listed("0-20000-0-11509", "Doksany", 50.458889, 14.17, 158.0)
HOLESOV = Listed("0-203-0-11774", "Holešov", 49.320556, 17.570278, 222.0)
JIMRAMOV = Listed("0-203-0-11683", "Jimramov", 49.6375, 16.225, 527.0)
SNEZKA = Listed("0-20000-0-11519", "Sněžka", 50.735, 15.739722, 1603.0)
KOCELOVICE = Listed("0-20000-0-11487", "Kocelovice", 49.4675, 13.838611, 519.0,
                    hourly=("PPPP", "N"))
LISTED = [LIBUS, CHURANOV, DOKSANY, HOLESOV, JIMRAMOV, SNEZKA, KOCELOVICE]
TEN_MINUTE_READINGS = {
    LIBUS: {TEN_TO_NINE: {"T": 11.2, "H": 80, "F": 3.0, "D": 200, "Fmax": 5.1, "P": 985.0},
            NINE: {"T": 11.5, "H": 78, "F": 3.4, "D": 215, "Fmax": 6.2, "P": 985.3,
                   "SRA10M": 0.1}},
    CHURANOV: {TEN_TO_NINE: {"T": -2.0, "H": 95, "F": 7.0, "D": 250, "P": 880.0},
               NINE: {"T": -2.4, "H": None, "F": 7.8, "D": 260, "Fmax": 12.6, "P": 880.1}},
    DOKSANY: {NINE: {"T": -0.5, "H": 99, "F": 0.0, "D": 0, "Fmax": 0.0, "P": 1003.0}},
    HOLESOV: {NINE: {"T": 99.9, "H": 61, "F": 2.0, "D": 90, "Fmax": 3.5, "P": "chyba"}},
    SNEZKA: {NINE: {"T": -6.0, "H": 100, "F": 15.2, "D": Flagged(310, "V"), "Fmax": 24.8}},
    KOCELOVICE: {NINE: {"T": 8.0, "H": 70, "F": 1.2, "D": 45, "Fmax": 2.0, "P": 955.0}},
}
HOURLY_READINGS = {LIBUS: {NINE - 3600: {"PPPP": 1021.0, "N": 8},
                           NINE: {"PPPP": 1021.6, "N": 5, "SRA1H": 0.3}},
                   KOCELOVICE: {NINE - 5 * 3600: {"PPPP": 1030.0, "N": 0}}}
LIMITS = Limits(timeout=1, max_size=1024 * 1024)


def configured(listed: Listed) -> Station:
    slug = listed.wsi.rsplit("-", 1)[-1]
    return Station(listed.name, "", f"/online/{slug}.php", listed.latitude, listed.longitude,
                   listed.wsi)


STATIONS = tuple(configured(listed) for listed in LISTED)


def put_day(chmi: FakeChmi, on: str, moved: int = 0) -> None:
    """The stations' metadata and files of day `on`, their moments moved by `moved` seconds."""
    chmi.put_stations(on, LISTED)
    for kind, readings in ((TEN_MINUTES, TEN_MINUTE_READINGS), (HOURLY, HOURLY_READINGS)):
        for listed, moments in readings.items():
            chmi.put_observations(kind, listed.wsi, on,
                                  {moment + moved: values for moment, values in moments.items()})


@pytest.fixture
def chmi():
    with FakeChmi() as fake:
        put_day(fake, TODAY)
        yield fake


def ask(chmi: FakeChmi, memory: dict | None = None, now: int = NOW, limits: Limits = LIMITS):
    """The source's news, its memory given back as the state's JSON keeps it."""
    limits = dataclasses.replace(limits, until=time.monotonic() + 30)
    kept = json.loads(json.dumps(memory or {}))
    return ChmiSource(chmi.now_url).ask(Question(STATIONS, limits, now, kept))


@pytest.mark.parametrize("listed, expected, logged", [
    # The institute's sea-level pressure and cloud cover from the hourly file.
    (LIBUS, Observation(time=NINE, wind_direction=215, wind_speed=Fraction("3.4"),
                        gust=Fraction("6.2"), cloudiness="Oblačno", temperature=12, humidity=78,
                        pressure=1022), None),
    # Only the station's pressure, reduced (hypsometric, by hand: 1011.55); no humidity in the
    # newest step, and none taken from an older one.
    (CHURANOV, Observation(time=NINE, wind_direction=260, wind_speed=Fraction("7.8"),
                           gust=Fraction("12.6"), cloudiness="Neznámá", temperature=-2,
                           humidity=None, pressure=1012), None),
    # Calm: no direction, as METAR's 00000KT; -0.5 °C rounds away from zero; 1003 hPa at 158 m
    # reduces to 1023.0 by hand.
    (DOKSANY, Observation(time=NINE, wind_direction=None, wind_speed=Fraction(0),
                          gust=Fraction(0), cloudiness="Neznámá", temperature=-1, humidity=99,
                          pressure=1023), None),
    (HOLESOV, Observation(time=NINE, wind_direction=90, wind_speed=Fraction(2),
                          gust=Fraction("3.5"), cloudiness="Neznámá", temperature=None,
                          humidity=61, pressure=None),
     "(2): tlak na stanici „chyba“ není číslo; teplota 99.9 mimo rozsah -60 až 60"),
    (SNEZKA, Observation(time=NINE, wind_direction=None, wind_speed=Fraction("15.2"),
                         gust=Fraction("24.8"), cloudiness="Neznámá", temperature=-6,
                         humidity=100, pressure=None), None),
    (JIMRAMOV, None, "Jimramov: ČHMÚ dnes ani včera nemá žádné hodnoty"),
    # The hourly values are five hours older than the 10-minute ones: they describe another
    # weather, and the station's pressure is reduced (by hand: 1016.8).
    (KOCELOVICE, Observation(time=NINE, wind_direction=45, wind_speed=Fraction("1.2"),
                             gust=Fraction(2), cloudiness="Neznámá", temperature=8, humidity=70,
                             pressure=1017), None),
], ids=["hourly", "station pressure", "calm", "out of range", "variable direction", "no data",
        "stale hourly"])
def test_each_value_comes_from_the_station_s_newest_moment(chmi, caplog, listed, expected,
                                                           logged):
    news = ask(chmi)

    assert news.observations.get(configured(listed).path) == expected
    assert logged is None or logged in caplog.text


def test_the_standard_atmosphere_s_pressure_at_a_height_reduces_to_its_sea_level_pressure():
    for height in (0, 302, 1118, 1603):
        standard = 1013.25 * (1 - 0.0065 * height / 288.15) ** 5.25588
        assert sea_level_pressure(standard, height, None) == pytest.approx(1013.25, abs=0.2)


@pytest.mark.parametrize("fault", ["missing", "empty", "removed"])
def test_while_today_s_file_is_not_there_yesterday_s_newest_rows_are_the_latest(chmi, fault):
    put_day(chmi, YESTERDAY, LATE_YESTERDAY - NINE)
    today = f"data/10m-{LIBUS.wsi}-{TODAY}.json"
    if fault == "removed":
        chmi.remove(today)
    else:
        getattr(chmi, fault).add(today)

    news = ask(chmi)

    assert news.observations[configured(LIBUS).path].time == LATE_YESTERDAY
    assert news.observations[configured(CHURANOV).path].time == NINE


@pytest.mark.parametrize("fault, files", [
    ("garbled", f"data/10m-{CHURANOV.wsi}-*"), ("failing", f"data/10m-{CHURANOV.wsi}-*"),
    ("silent", f"data/10m-{CHURANOV.wsi}-*"), ("failing", "data/*"), ("garbled", "data/*")])
def test_a_bad_file_or_a_failing_server_leaves_the_memory_as_it_was(chmi, caplog, fault, files):
    first = ask(chmi)
    put_day(chmi, TODAY, 600)  # every file newer: what the run would otherwise take
    getattr(chmi, fault).add(files)

    if files == "data/*":
        with pytest.raises(UpstreamError, match="ČHMÚ nedal soubory žádné stanice"):
            ask(chmi, first.memory, limits=Limits(timeout=0.5, max_size=1024 * 1024))
        return
    news = ask(chmi, first.memory, limits=Limits(timeout=0.5, max_size=1024 * 1024))

    churanov = f"data/10m-{CHURANOV.wsi}-{TODAY}.json"
    assert news.memory["files"][churanov] == first.memory["files"][churanov]
    assert configured(CHURANOV).path not in news.observations
    assert news.observations[configured(LIBUS).path].time == NINE + 600
    assert f"Churáňov: soubory ČHMÚ (10m) nepřišly: {chmi.now_url}{churanov}" in caplog.text


def test_a_run_with_nothing_new_asks_only_whether_the_files_changed(chmi):
    first = ask(chmi)
    asked_first = list(chmi.requests)
    chmi.requests.clear()
    second = ask(chmi, first.memory, NOW + 300)
    unchanged = list(chmi.requests)
    chmi.requests.clear()
    chmi.put_observations(TEN_MINUTES, DOKSANY.wsi, TODAY, {NINE + 600: {"T": 1.0}})
    third = ask(chmi, second.memory, NOW + 600)

    assert {r.name for r in asked_first} >= {f"metadata/meta1-{TODAY}.json",
                                            f"metadata/meta2-{TODAY}.json",
                                            f"data/1h-{LIBUS.wsi}-{TODAY}.json"}
    assert all(r.user_agent == USER_AGENT and r.if_none_match == "" for r in asked_first)
    assert sorted(r.name for r in unchanged) == sorted(
        [f"data/10m-{s.wsi}-{TODAY}.json" for s in LISTED if s is not JIMRAMOV]
        + [f"data/10m-{JIMRAMOV.wsi}-{day}.json" for day in (TODAY, YESTERDAY)]
        + [f"data/1h-{s.wsi}-{TODAY}.json" for s in (LIBUS, KOCELOVICE)])
    assert {(r.status, r.sent) for r in unchanged if "11683" not in r.name} == {(304, 0)}
    assert all(r.if_none_match for r in unchanged if "11683" not in r.name)
    assert second.observations == first.observations
    assert [(r.name, r.status) for r in chmi.requests if r.status == 200] == [
        (f"data/10m-{DOKSANY.wsi}-{TODAY}.json", 200)]
    assert third.observations[configured(DOKSANY).path].temperature == 1


def test_the_metadata_of_a_new_day_is_read_once_that_day(chmi):
    first = ask(chmi)
    put_day(chmi, day_of(NOW + 86400), 86400)
    chmi.requests.clear()

    second = ask(chmi, first.memory, NOW + 86400)
    third = ask(chmi, second.memory, NOW + 86400 + 300)

    metadata = [r.name for r in chmi.requests if r.name.startswith("metadata/")]
    assert metadata == [f"metadata/meta1-{day_of(NOW + 86400)}.json",
                        f"metadata/meta2-{day_of(NOW + 86400)}.json"]
    assert third.observations[configured(LIBUS).path].time == NINE + 86400


@pytest.mark.parametrize("garbage", [b"<html>502</html>", b"[" * 100_000],
                         ids=["page", "nesting beyond the parser"])
def test_garbled_metadata_of_a_new_day_leaves_the_last_day_s(chmi, caplog, garbage):
    first = ask(chmi)
    put_day(chmi, day_of(NOW + 86400), 86400)
    chmi.garbled.add("metadata/*")
    chmi.garbage = garbage

    news = ask(chmi, first.memory, NOW + 86400)

    assert news.observations[configured(CHURANOV).path].pressure == 1012  # the elevation kept
    assert news.memory["metadata"] == first.memory["metadata"]
    assert f"ČHMÚ: metadata stanic nepřišla, platí ta ze dne {TODAY}" in caplog.text
