"""The HTML pages of the published site, made from the stations and what is known of them: the
menu pages the monitor opens, the program's own page and the pages of single stations. Every
link is relative, so that the same files serve on every mirror."""

from __future__ import annotations

import html
from collections.abc import Iterable
from dataclasses import dataclass
from datetime import datetime, tzinfo
from urllib.parse import quote

from publisher import graph, model
from publisher.readings import PRAGUE, UNKNOWN

# The monitor takes a link on the map page as a thermometer choice only when it is exactly
# 16 characters longer than its server address and ends in the two-digit list position. The map
# lives in soft/zorbit/ of every mirror, so its links climb back to the mirror's own address.
MAP_LINK = "../../mapa.php?zorb="
MAP_POSITIONS = 100  # what two digits can name
MENU_FOLDER = "soft/zorbit/"  # the menu pages' folder below a mirror's address
GRAPH_FOLDER = "grafy/"  # below the menu folder
STATION_FOLDER = "stanice/"  # below the menu folder
RECORD_HOURS = graph.HOURS  # the records and the graphs look back on the same day
# The readings record's fields by position.
WIND_DIRECTION, WIND_SPEED, HUMIDITY, CLOUDINESS, TEMPERATURE, PRESSURE, MESSAGE, FORECAST = \
    range(1, 9)
NOTHING = "–"  # what a page shows for a value that is not known
# The browser pane of the monitor is the system's browser control, which renders pages in an
# old document mode unless a page asks for the current one.
_HEAD = ('<meta charset="utf-8"><meta http-equiv="X-UA-Compatible" content="IE=edge">'
         "<style>body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}"
         "th,td{border:1px solid #bbb;padding:0.2em 0.5em;text-align:left}</style>")


@dataclass(frozen=True)
class StationView:
    """A station as its pages show it at the moment of a run."""
    station: model.Station
    record_fields: list[str]  # the ten fields of its current readings record
    history: list[tuple[int, int]]  # (time, °C) of the last 24 hours
    forecast_sentence: str
    credits: tuple[str, ...] = ()  # the lines naming the sources of what its pages show


class _Markup(str):
    """HTML made here from escaped parts, which a table cell takes as it is."""


def graph_path(station: model.Station) -> str:
    """Where the station's graph picture lives below a mirror's address."""
    return f"{MENU_FOLDER}{GRAPH_FOLDER}{station.slug}.png"


def station_page_path(station: model.Station) -> str:
    """Where the station's own page lives below a mirror's address."""
    return f"{MENU_FOLDER}{STATION_FOLDER}{station.slug}.html"


def _link(folder: str, station: model.Station, suffix: str) -> str:
    return html.escape(f"{folder}{quote(station.slug)}{suffix}")


def html_page(title: str, body: str) -> bytes:
    return (f'<!DOCTYPE html>\n<html lang="cs"><head>{_HEAD}'
            f"<title>{html.escape(title)}</title></head>\n<body>\n<h1>{html.escape(title)}</h1>\n"
            f"{body}\n</body></html>\n").encode("utf-8")


def _table(heading: tuple[str, ...], rows: list[tuple[object, ...]]) -> str:
    def cell(value: object) -> str:
        return value if isinstance(value, _Markup) else html.escape(str(value))

    def row(cells: tuple[object, ...], tag: str) -> str:
        return "<tr>" + "".join(f"<{tag}>{cell(c)}</{tag}>" for c in cells) + "</tr>"

    return "<table>\n" + "\n".join([row(heading, "th"), *(row(r, "td") for r in rows)]) + \
        "\n</table>"


def _clock(t: int, tz: tzinfo) -> str:
    return datetime.fromtimestamp(t, tz).strftime("%H:%M")


def _known(value: str) -> bool:
    # The record leaves out a value it has not got, or gives it as unknown.
    return value not in ("", UNKNOWN)


def _degrees(value: str) -> str:
    return f"{value} °C" if _known(value) else NOTHING


def _extremes(history: list[tuple[int, int]],
              now: int) -> tuple[tuple[int, int], tuple[int, int]] | None:
    """The highest and the lowest temperature of the last day as (°C, time), of equal ones the
    latest, which is the one a visitor remembers; None without readings."""
    readings = [(value, t) for t, value in graph.recent(history, now, RECORD_HOURS)]
    if not readings:
        return None
    return max(readings), min(readings, key=lambda reading: (reading[0], -reading[1]))


def _credits(lines: Iterable[str]) -> str:
    shown = "<br>".join(html.escape(line) for line in lines)
    return f"\n<p>{shown}</p>" if shown else ""


def program(version: str, downloader_version: str, downloads: dict[str, int],
            credits: Iterable[str] = ()) -> bytes:
    """The home page of Zorbit2 at the site's root: what it is, what can be downloaded, where to
    read on, and the sources of the published weather."""
    files = "\n".join(f'<li><a href="{html.escape(quote(name))}">{html.escape(name)}</a> '
                      f"({size} B)</li>"
                      for name, size in downloads.items()) or "<li>Soubory nejsou k dispozici.</li>"
    links = (("t_manual.html", "Internetový manuál"),
             ("mapazorbitu.html", "Mapa zorbitů"),
             ("onlinetep.html", "Online zorbity"),
             ("grafteplot.html", "Graf teplot"),
             ("licence.html", "Licence"),
             ("podekovani.html", "Poděkování"))
    pages = " · ".join(f'<a href="{MENU_FOLDER}{page}">{text}</a>' for page, text in links)
    body = (
        "<p>Zorbit2 je monitor počasí s českým rozhraním. Ukazuje teplotu, vítr, oblačnost a "
        "předpověď zvoleného online zorbitu, zobrazuje předpovědi počasí a webkamery a žije "
        "v oznamovací oblasti vedle hodin. Data stahuje downloader Gorlan.</p>\n"
        f"<p>Aktuální verze: Zorbit2 {html.escape(version)}, "
        f"Gorlan {html.escape(downloader_version)}. Program je freeware.</p>\n"
        f"<h2>Ke stažení</h2>\n<ul>\n{files}\n</ul>\n<p>{pages}</p>{_credits(credits)}")
    return html_page("Zorbit2 – monitor počasí", body)


def _wind(fields: list[str]) -> str:
    speed, direction = fields[WIND_SPEED], fields[WIND_DIRECTION]
    if not _known(speed):
        return NOTHING
    return f"{speed} m/s" + (f", směr {direction}°" if _known(direction) else "")


def station(view: StationView) -> bytes:
    """The station's own page, in the station folder below the menu pages."""
    fields = view.record_fields
    rows = [("Teplota", _degrees(fields[TEMPERATURE])), ("Vítr", _wind(fields)),
            ("Oblačnost", fields[CLOUDINESS])]
    # A report without a dew point or a pressure leaves out that row.
    rows += [(name, f"{fields[field]} {unit}") for name, field, unit in
             (("Vlhkost", HUMIDITY, "%"), ("Tlak", PRESSURE, "hPa")) if _known(fields[field])]
    rows += [("Měření", fields[MESSAGE]), ("Předpověď", fields[FORECAST])]
    name = html.escape(view.station.name)
    picture = (f'<h2>Teplota za posledních {RECORD_HOURS} hodin</h2>\n<p><img src="'
               f'{_link(f"../{GRAPH_FOLDER}", view.station, ".png")}" width="{graph.WIDTH}" '
               f'height="{graph.HEIGHT}" alt="Graf teploty: {name}"></p>')
    return html_page(f"Zorbit {view.station.name}",
                     _table(("Údaj", "Hodnota"), rows) + "\n" + picture +
                     _credits(view.credits))


def map_page(stations: list[StationView]) -> bytes:
    def item(position: int, view: StationView) -> str:
        name = html.escape(view.station.name)
        if position >= MAP_POSITIONS:
            return f"<li>{name}</li>"
        return f'<li><a href="{MAP_LINK}{position:02d}">{name}</a></li>'

    items = "\n".join(item(position, view) for position, view in enumerate(stations))
    lead = "<p>Klepnutím na stanici ji zvolíte v Zorbitu.</p>\n"
    if len(stations) > MAP_POSITIONS:
        lead += (f"<p>Zorbity od {MAP_POSITIONS + 1}. místa seznamu zde zvolit nelze, "
                 "vyberte je v seznamu Zorbitu.</p>\n")
    return html_page("Mapa zorbitů", f"{lead}<ul>\n{items}\n</ul>")


def map_choice() -> bytes:
    """The page behind the map's links, at the site's root. The monitor catches a link as a
    choice before the browser follows it, so this is what a link shows anywhere else."""
    body = ('<p>Zorbit zvolen, vracím se na mapu.</p>\n'
            f'<p><a href="{MENU_FOLDER}mapazorbitu.html">Mapa zorbitů</a></p>')
    return html_page("Mapa zorbitů", body)


def online_list(stations: list[StationView]) -> bytes:
    rows = [(_Markup(f'<a href="{_link(STATION_FOLDER, view.station, ".html")}">'
                     f"{html.escape(view.station.name)}</a>"),
             _degrees(view.record_fields[TEMPERATURE]), view.record_fields[CLOUDINESS],
             view.record_fields[MESSAGE])
            for view in stations]
    return html_page("Online zorbity",
                     _table(("Zorbit", "Teplota", "Oblačnost", "Měření"), rows))


def forecast(stations: list[StationView]) -> bytes:
    rows = [(view.station.name, view.forecast_sentence) for view in stations]
    lead = "<p>Předpověď na zítřek podle online zorbitů.</p>\n"
    return html_page("Předpověď počasí", lead + _table(("Zorbit", "Předpověď na zítřek"), rows))


def records(stations: list[StationView], now: int, tz: tzinfo = PRAGUE) -> bytes:
    """The highest and lowest temperature of each station over the last day, with their times."""
    rows = []
    for view in stations:
        found = _extremes(view.history, now)
        if found is None:
            rows.append((view.station.name, NOTHING, NOTHING, NOTHING, NOTHING))
            continue
        (high, high_at), (low, low_at) = found
        rows.append((view.station.name, f"{high} °C", _clock(high_at, tz), f"{low} °C",
                     _clock(low_at, tz)))
    heading = ("Zorbit", "Nejvyšší teplota", "v", "Nejnižší teplota", "v")
    lead = f"<p>Rekordy za posledních {RECORD_HOURS} hodin do {_clock(now, tz)}.</p>\n"
    return html_page("Teplotní rekordy", lead + _table(heading, rows))


def graph_page(stations: list[StationView], now: int, tz: tzinfo = PRAGUE) -> bytes:
    """Each station's graph picture with what the picture cannot say: its name, the values and
    what its grid lines stand for."""
    def section(view: StationView) -> str:
        name = html.escape(view.station.name)
        facts = [f"Nyní {_degrees(view.record_fields[TEMPERATURE])}"]
        found = _extremes(view.history, now)
        if found is None:
            facts.append(f"za {RECORD_HOURS} hodin žádné měření")
        else:
            (high, high_at), (low, low_at) = found
            facts.append(f"nejvýše {high} °C v {_clock(high_at, tz)}, "
                         f"nejníže {low} °C v {_clock(low_at, tz)}")
        span = graph.grid_range(view.history, now)
        if span is not None:
            facts.append(f"graf od {span[0]} do {span[1]} °C")
        return (f"<h2>{name}</h2>\n<p>{html.escape('; '.join(facts))}.</p>\n"
                f'<p><img src="{_link(GRAPH_FOLDER, view.station, ".png")}" '
                f'width="{graph.WIDTH}" height="{graph.HEIGHT}" alt="Graf teploty: {name}"></p>')

    lead = (f"<p>Teploty za posledních {graph.HOURS} hodin, pravý okraj grafů je "
            f"{_clock(now, tz)}. Svislé čáry dělí čas po "
            f"{graph.GRID_SECONDS // 3600} hodinách, vodorovné teplotu po "
            f"{graph.GRID_DEGREES} °C.</p>\n")
    return html_page("Graf teplot", lead + "\n".join(section(view) for view in stations))
