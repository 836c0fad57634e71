"""The reports of all stations in one request to the aviation weather API, the NOAA station files
for the stations it leaves out, and every upstream fault told as UpstreamError, against the fake
upstream."""

from __future__ import annotations

import socket
import threading

import pytest

from publisher.fake_upstream import FALLBACK, FALLBACK_PATH, METAR, METAR_PATH, FakeUpstream
from publisher.http_fetch import USER_AGENT, Limits, UpstreamError, fetch
from publisher.sources import metar_reports
from publisher.sources.metar_reports import fetch_reports

PRAHA = "LKPR 171030Z 24008KT CAVOK 05/01 Q1021"
PRAHA_EARLIER = "LKPR 171000Z 23006KT CAVOK 04/01 Q1021"
TURANY = "LKTB 171030Z 00000KT 9999 FEW030 03/M01 Q1022"
MOSNOV = "LKMT 171030Z 27012G25KT 8000 -RA BKN012 06/04 Q1015"
STATIONS = ["LKPR", "LKTB", "LKMT"]
LIMITS = Limits(timeout=0.5, max_size=64 * 1024)


@pytest.fixture
def upstream():
    with FakeUpstream() as fake:
        yield fake


def test_one_request_asks_for_all_stations_and_names_the_publisher(upstream):
    upstream.reports.update(LKPR=[PRAHA], LKTB=[TURANY], LKMT=[MOSNOV])

    found = fetch_reports(upstream.metar_url, STATIONS, upstream.fallback_url, LIMITS)

    assert found == {"LKPR": PRAHA, "LKTB": TURANY, "LKMT": MOSNOV}
    assert upstream.requests == [(METAR_PATH, "ids=LKPR,LKTB,LKMT&format=raw", USER_AGENT)]


def test_report_words_are_kept_and_the_newest_report_of_a_station_wins(upstream):
    upstream.reports.update(LKPR=["METAR " + PRAHA, PRAHA_EARLIER], LKTB=["SPECI " + TURANY],
                            LKMT=[" " + MOSNOV + " \r"])

    found = fetch_reports(upstream.metar_url, STATIONS, None, LIMITS)

    assert found == {"LKPR": "METAR " + PRAHA, "LKTB": "SPECI " + TURANY, "LKMT": MOSNOV}


def test_stations_the_api_leaves_out_come_from_their_noaa_files(upstream):
    upstream.reports["LKPR"] = [PRAHA]
    upstream.fallback_reports.update(LKPR=PRAHA_EARLIER, LKTB=TURANY)

    found = fetch_reports(upstream.metar_url, STATIONS, upstream.fallback_url, LIMITS)

    assert found == {"LKPR": PRAHA, "LKTB": TURANY}  # LKMT: nobody has it
    assert sorted((path, agent) for path, _, agent in upstream.requests[1:]) == [
        (f"{FALLBACK_PATH}/LKMT.TXT", USER_AGENT), (f"{FALLBACK_PATH}/LKTB.TXT", USER_AGENT)]


def test_station_files_are_asked_a_few_at_once(upstream, monkeypatch):
    """Each file takes a while to come, so one after another they would outlast the
    gathering's deadline, and all at once they would flood NOAA."""
    upstream.failing.add(METAR)
    upstream.dripping.add(FALLBACK)
    upstream.drip_every = 0.002
    reports = {f"LKA{n}": f"LKA{n} 171030Z 24008KT CAVOK 05/01 Q1021" for n in range(6)}
    upstream.fallback_reports.update(reports)
    asking, most, counting = 0, 0, threading.Lock()

    def counted(url: str, limits: Limits) -> bytes:
        nonlocal asking, most
        with counting:
            asking += 1
            most = max(most, asking)
        try:
            return fetch(url, limits)
        finally:
            with counting:
                asking -= 1

    monkeypatch.setattr(metar_reports, "fetch", counted)

    found = fetch_reports(upstream.metar_url, list(reports), upstream.fallback_url,
                          Limits(timeout=5, max_size=64 * 1024))

    assert found == reports
    assert most == metar_reports.FALLBACK_AT_ONCE == 4


def test_a_station_file_that_breaks_the_reading_costs_only_that_station(upstream, monkeypatch,
                                                                       caplog):
    upstream.fallback_reports.update(LKPR=PRAHA, LKTB=TURANY)
    dated_recently = metar_reports._dated_recently

    def breaks_on_turany(body: bytes) -> bool:
        if b"LKTB" in body:
            raise RuntimeError("a fault of ours")
        return dated_recently(body)

    monkeypatch.setattr(metar_reports, "_dated_recently", breaks_on_turany)

    assert fetch_reports(upstream.metar_url, STATIONS, upstream.fallback_url, LIMITS) == \
        {"LKPR": PRAHA}
    assert "LKTB: soubor stanice nelze přečíst: a fault of ours" in caplog.messages


@pytest.mark.parametrize("fault", ["failing", "garbled", "silent"])
def test_when_the_api_fails_every_station_is_asked_from_its_file(upstream, fault):
    getattr(upstream, fault).add(METAR)
    upstream.fallback_reports.update(LKPR=PRAHA, LKTB=TURANY, LKMT=MOSNOV)

    found = fetch_reports(upstream.metar_url, STATIONS, upstream.fallback_url, LIMITS)

    assert found == {"LKPR": PRAHA, "LKTB": TURANY, "LKMT": MOSNOV}


GARBAGE = {
    "html": b"<!DOCTYPE html>\n<html><body>\n<p>LKPR 171030Z 24008KT</p>\n</body></html>\n",
    "json": b'[{"icaoId":"LKPR","rawOb":"LKPR 171030Z 24008KT CAVOK 05/01 Q1021"}]\n',
    "binary": bytes(range(256)) + b"\nLKPR 171030Z \x9f\xff\n",
    "no time group": b"LKPR NIL\nLKPR 1710Z 24008KT\nLKPR 321030Z 24008KT\n",
    "other station": b"EDDB 171030Z 24008KT CAVOK 05/01 Q1021\n",
}


@pytest.mark.parametrize("garbage", GARBAGE.values(), ids=GARBAGE.keys())
def test_a_garbled_answer_gives_no_report(upstream, garbage):
    upstream.garbled.add(METAR)
    upstream.garbage = garbage
    upstream.fallback_reports["LKTB"] = TURANY

    assert fetch_reports(upstream.metar_url, STATIONS, upstream.fallback_url, LIMITS) == \
        {"LKTB": TURANY}
    with pytest.raises(UpstreamError, match="žádné stanice"):
        fetch_reports(upstream.metar_url, STATIONS, None, LIMITS)


def test_a_garbled_station_file_gives_no_report(upstream):
    upstream.garbled.add(FALLBACK)
    upstream.reports["LKPR"] = [PRAHA]

    assert fetch_reports(upstream.metar_url, STATIONS, upstream.fallback_url, LIMITS) == \
        {"LKPR": PRAHA}


def closed_port_url() -> str:
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return f"http://127.0.0.1:{probe.getsockname()[1]}/api/data/metar"


@pytest.mark.parametrize("fault, reason", [("failing", "HTTP 500"), ("silent", "bez odpovědi"),
                                           ("closed", "odmítnuto")])
def test_when_no_source_gives_anything_the_main_failure_is_raised(upstream, fault, reason):
    upstream.failing.add(FALLBACK)
    metar_url = closed_port_url() if fault == "closed" else upstream.metar_url
    if fault != "closed":
        getattr(upstream, fault).add(METAR)

    with pytest.raises(UpstreamError, match=reason) as raised:
        fetch_reports(metar_url, STATIONS, upstream.fallback_url, LIMITS)
    assert str(raised.value).startswith(metar_url + "?ids=LKPR,LKTB,LKMT&format=raw: ")


def test_an_api_with_no_report_of_any_station_leaves_them_to_the_files(upstream):
    upstream.fallback_reports["LKMT"] = MOSNOV  # the API answers 204, an empty body

    assert fetch_reports(upstream.metar_url, STATIONS, upstream.fallback_url, LIMITS) == \
        {"LKMT": MOSNOV}
