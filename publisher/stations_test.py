"""The station tables printed from the institute's newest metadata, against its stand-in: the
Czech stations active now, each with values the configuration takes, and those near a place."""

from __future__ import annotations

import time
import tomllib

import pytest

from publisher import stations
from publisher.config import FORBIDDEN_IN_TEXT, SAFE_PATH
from publisher.fake_chmi import FakeChmi, Station, day_of
from publisher.sources.chmi_files import Station as Listed

NOW = int(time.time())
LIBUS = Station("0-20000-0-11520", "Praha, Libuš", 50.007778, 14.446944, 302.04)
LISTED = [
    LIBUS,
    # Cheb moved: its present period is the one that counts.
    Station("0-20000-0-11406", "Cheb", 50.07, 12.39, 471.0, begin="1863-10-01T00:00:00Z"),
    Station("0-20000-0-11406", "Cheb", 50.068333, 12.391389, 483.0,
            begin="2020-01-01T00:00:00Z"),
    Station("0-20000-0-04030", "Reykjavik", 64.127653, -21.903905, 51.0),  # abroad
    Station("0-203-0-10000", "Nová stanice", 49.5, 15.5, 400.0, begin="2999-01-01T00:00:00Z"),
    Station("0-20000-0-11414", "Karlovy Vary |\tOlšová Vrata", 50.201667, 12.914167, 603.0),
    Station("0-20000-0-11423", "Přimda", 49.669444, 12.678056, 742.0),
    Station("0-203-0-11424", "Primda", 49.67, 12.68, 740.0),
    Station("0-20000-0-11433", "Kopisty", 50.544, 13.623, 240.0),
    Station("0-203-0-11433", "Kopisty", 50.545, 13.624, 241.0),
    Station("0-203-0-11999", "Bez místa", "neznámo", 15.0, 300.0),  # type: ignore[arg-type]
]
EVERY = [
    {"name": "Cheb", "wsi": "0-20000-0-11406", "path": "/online/cheb.php",
     "latitude": 50.068333, "longitude": 12.391389},
    {"name": "Karlovy Vary Olšová Vrata", "wsi": "0-20000-0-11414",
     "path": "/online/karlovy-vary-olsova-vrata.php", "latitude": 50.201667,
     "longitude": 12.914167},
    {"name": "Kopisty", "wsi": "0-20000-0-11433", "path": "/online/kopisty.php",
     "latitude": 50.544, "longitude": 13.623},
    {"name": "Kopisty (0-203-0-11433)", "wsi": "0-203-0-11433", "path": "/online/kopisty-2.php",
     "latitude": 50.545, "longitude": 13.624},
    {"name": "Praha, Libuš", "wsi": "0-20000-0-11520", "path": "/online/praha-libus.php",
     "latitude": 50.007778, "longitude": 14.446944},
    {"name": "Primda", "wsi": "0-203-0-11424", "path": "/online/primda.php", "latitude": 49.67,
     "longitude": 12.68},
    {"name": "Přimda", "wsi": "0-20000-0-11423", "path": "/online/primda-2.php",
     "latitude": 49.669444, "longitude": 12.678056},
]
PRAHA = "50.0755,14.4378"


@pytest.fixture
def chmi():
    with FakeChmi() as fake:
        yield fake


def printed(chmi: FakeChmi, capsys, *options: str) -> list[dict]:
    assert stations.main(["--chmi-url", chmi.now_url, *options]) == 0
    return tomllib.loads(capsys.readouterr().out).get("station", [])


@pytest.mark.parametrize("days_ago", [0, 1], ids=["today", "yesterday's before today's is written"])
def test_every_czech_station_active_now_gets_a_table_the_configuration_takes(chmi, capsys,
                                                                             caplog, days_ago):
    # The day is the one of the moment the command runs, not of the collection, which a run
    # across midnight would leave behind.
    chmi.put_stations(day_of(int(time.time()) - days_ago * 86400), LISTED)

    tables = printed(chmi, capsys)

    assert tables == EVERY
    assert all(SAFE_PATH.fullmatch(t["path"]) and not FORBIDDEN_IN_TEXT.search(t["name"])
               for t in tables)
    assert "nečitelné řádky vynechány: 1" in caplog.text


@pytest.mark.parametrize("km, names", [
    (5, []), (20, ["Praha, Libuš"]), (110, ["Karlovy Vary Olšová Vrata", "Kopisty",
                                            "Kopisty (0-203-0-11433)", "Praha, Libuš"])])
def test_near_keeps_the_stations_within_the_distance(chmi, capsys, km, names):
    chmi.put_stations(day_of(NOW), LISTED)

    assert [t["name"] for t in printed(chmi, capsys, "--near", PRAHA, "--km", str(km))] == names


def test_distances_are_along_the_great_circle():
    brno = Listed("0-20000-0-11723", "Brno", 49.1951, 16.6068, 241.0, 0)

    assert stations.distance(50.0755, 14.4378, brno) == pytest.approx(184.5, abs=1)


def test_without_the_metadata_nothing_is_printed_and_the_error_says_why(chmi, capsys, caplog):
    chmi.put_stations(day_of(NOW), LISTED)
    chmi.failing.add("metadata/*")

    assert stations.main(["--chmi-url", chmi.now_url]) == 1
    assert capsys.readouterr().out == ""
    assert "Seznam stanic ČHMÚ nelze načíst" in caplog.text and "HTTP 500" in caplog.text
