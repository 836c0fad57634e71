"""Tests of the site's HTML pages as a browser meets them on a mirror: links resolved against the
page's own address, texts read back from the markup."""

from __future__ import annotations

import html
import re
from datetime import timezone
from urllib.parse import urljoin

import pytest

from publisher import config, pages
from publisher.config_test import TABLES
from publisher.model import Station
from publisher.pages import StationView
from publisher.render import render
from publisher.state import State

NOW = 1_700_000_000  # 14 November 2023, 23:13:20 in Prague
HOUR = 3600
BASES = ["http://a.cz/", "http://127.0.0.1:8080/zorbit/"]
HOSTILE = '<script>alert("ž")</script> & Co'


def view(name: str, slug: str = "praha", history: list[tuple[int, int]] | None = None,
         temperature: str = "7", pressure: str = "1013") -> StationView:
    station = Station(name, "LKPR", f"/online/{slug}.php", 50.1, 14.26)
    fields = [name, "250", "3,4", "81", "Polojasno", temperature, pressure, "Naměřeno v 23:00",
              "Zítra jasno.", f"http://a.cz/index.php?zorbit;{slug}"]
    return StationView(station, fields, history or [], "Zítra jasno, teploty 1 až 8 °C.")


def links(page: bytes, attribute: str = "href") -> list[str]:
    return [html.unescape(link) for link in
            re.findall(rf'<(?:a|img) [^>]*?{attribute}="([^"]*)"', page.decode("utf-8"))]


def cells(page: bytes) -> list[list[str]]:
    """The rows of the page's table below its heading, as text."""
    rows = re.findall(r"<tr>(.*?)</tr>", page.decode("utf-8"))[1:]
    return [[html.unescape(re.sub(r"<[^>]+>", "", c)) for c in re.findall(r"<td>(.*?)</td>", r)]
            for r in rows]


@pytest.mark.parametrize("base", BASES)
def test_map_links_reach_the_choice_16_characters_past_the_mirror_address(base):
    stations = [view(f"Zorbit {n}", f"z{n}") for n in range(12)]
    page_address = base + "soft/zorbit/mapazorbitu.html"
    for position, link in enumerate(links(pages.map_page(stations))):
        chosen = urljoin(page_address, link)
        assert chosen == f"{base}mapa.php?zorb={position:02d}"
        assert len(chosen) == len(base) + 16
    back = links(pages.map_choice())
    assert [urljoin(chosen, link) for link in back] == [page_address]


def test_map_links_only_the_positions_two_digits_can_name():
    stations = [view(f"Zorbit {n}", f"z{n}") for n in range(pages.MAP_POSITIONS + 2)]
    page = pages.map_page(stations)
    assert [link[-2:] for link in links(page)] == [f"{n:02d}" for n in range(100)]
    assert "<li>Zorbit 101</li>" in page.decode("utf-8")


@pytest.mark.parametrize("base", BASES)
@pytest.mark.parametrize("make, at, targets", [
    (lambda s: pages.program("1.0", "1.1", {"zorbit2.exe": 10}), "index.php",
     ["zorbit2.exe", *(f"soft/zorbit/{name}" for name in (
         "t_manual.html", "mapazorbitu.html", "onlinetep.html", "grafteplot.html",
         "licence.html", "podekovani.html"))]),
    (lambda s: pages.online_list(s), "soft/zorbit/onlinetep.html",
     ["soft/zorbit/stanice/praha.html", "soft/zorbit/stanice/brno.html"]),
    (lambda s: pages.graph_page(s, NOW), "soft/zorbit/grafteplot.html",
     ["soft/zorbit/grafy/praha.png", "soft/zorbit/grafy/brno.png"]),
    (lambda s: pages.station(s[1]), "soft/zorbit/stanice/brno.html",
     ["soft/zorbit/grafy/brno.png"]),
])
def test_relative_links_land_on_the_mirrors_files(base, make, at, targets):
    stations = [view("Praha", "praha"), view("Brno", "brno")]
    page = make(stations)
    found = links(page) + links(page, "src")
    assert [urljoin(base + at, link) for link in found] == [base + t for t in targets]


@pytest.mark.parametrize("make", [
    pages.map_page, pages.online_list, pages.forecast,
    lambda s: pages.records(s, NOW), lambda s: pages.graph_page(s, NOW),
    lambda s: pages.station(s[0]),
])
def test_texts_from_outside_are_escaped(make):
    plain = view(HOSTILE, history=[(NOW - HOUR, 3)])
    # Cloudiness, temperature, pressure, message and forecast sentence as the record has them.
    fields = [HOSTILE if 4 <= n <= 8 else f for n, f in enumerate(plain.record_fields)]
    text = make([StationView(plain.station, fields, plain.history, HOSTILE)]).decode("utf-8")
    assert "<script>" not in text
    assert html.escape(HOSTILE) in text


@pytest.mark.parametrize("tz, high_at, low_at", [
    (pages.PRAGUE, "21:13", "20:13"),
    (timezone.utc, "20:13", "19:13"),
])
def test_records_take_the_latest_of_equal_extremes_of_the_last_day(tz, high_at, low_at):
    history = [(NOW - 25 * HOUR, 40), (NOW - 4 * HOUR, 20), (NOW - 3 * HOUR, -3),
               (NOW - 2 * HOUR, 20), (NOW - HOUR, 5), (NOW - 5 * HOUR, -3)][::-1]
    stations = [view("Praha", history=history), view("Brno", "brno")]
    assert cells(pages.records(stations, NOW, tz)) == [
        ["Praha", "20 °C", high_at, "-3 °C", low_at],
        ["Brno", "–", "–", "–", "–"],
    ]
    text = html.unescape(pages.graph_page(stations, NOW, tz).decode("utf-8"))
    assert f"Nyní 7 °C; nejvýše 20 °C v {high_at}, nejníže -3 °C v {low_at}" in text
    assert "Nyní 7 °C; za 24 hodin žádné měření." in text


@pytest.mark.parametrize("temperature, pressure, rows", [
    ("7", "1013", {"Teplota": "7 °C", "Tlak": "1013 hPa"}),
    ("-", "", {"Teplota": "–", "Tlak": None}),
])
def test_station_page_shows_the_record_and_leaves_out_an_empty_pressure(temperature, pressure,
                                                                          rows):
    page = pages.station(view("Praha", temperature=temperature, pressure=pressure))
    shown = dict(cells(page))
    assert {name: shown.get(name) for name in rows} == rows
    assert shown["Vítr"] == "3,4 m/s, směr 250°" and shown["Vlhkost"] == "81 %"
    assert "<h1>Zorbit Praha</h1>" in page.decode("utf-8")


METAR_CREDIT = "Zdroj dat: METAR (NOAA Aviation Weather Center)"
CHMI_CREDIT = "Zdroj dat: ČHMÚ (CC BY 4.0)"
FORECAST_CREDIT = "Předpověď: Open-Meteo (CC BY 4.0)"


@pytest.mark.parametrize("source, wsi_of_brno, credited", [
    ("metar", "", {"index.html": [METAR_CREDIT, CHMI_CREDIT, FORECAST_CREDIT],
                   "praha": [METAR_CREDIT, CHMI_CREDIT, FORECAST_CREDIT],
                   "brno": [METAR_CREDIT, FORECAST_CREDIT],
                   "churanov": [CHMI_CREDIT, FORECAST_CREDIT]}),
    ("metar", 'wsi = "0-20000-0-11723"\n', {"index.html": [METAR_CREDIT, CHMI_CREDIT,
                                                          FORECAST_CREDIT]}),
    ("synthetic", "", {"index.html": [], "praha": [], "churanov": []}),
], ids=["by station", "home once each", "sample weather"])
def test_pages_name_the_sources_of_what_they_show(source, wsi_of_brno, credited):
    settings = config.parse(
        f'servers = ["https://a.cz/"]\nsource = "{source}"\n'
        + TABLES.replace('icao = "LKPR"', 'icao = "LKPR"\nwsi = "0-20000-0-11518"')
        .replace('icao = "LKTB"', f'icao = "LKTB"\n{wsi_of_brno}')
        + '[[station]]\nname = "Churáňov"\nwsi = "0-20000-0-11457"\n'
          'path = "/online/churanov.php"\nlatitude = 49.07\nlongitude = 13.62\n')
    site = render(settings, State({}, {}), NOW, None, {})
    for page, lines in credited.items():
        text = site.files[page if page.endswith(".html") else
                          f"soft/zorbit/stanice/{page}.html"].decode("utf-8")
        shown = [html.unescape(line) for line in re.findall(
            r"(?:Zdroj dat|Předpověď): [^<]*", text)]
        assert shown == lines, page
