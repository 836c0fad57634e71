"""The HTML pages of the sample data server that are built from the stations and their weather:
the menu pages the monitor opens, the program's own pages and the pages of single stations."""

from __future__ import annotations

import html
import math
import time
from dataclasses import dataclass

from tools.dataserver import weather

# The monitor takes a link on the map page as a thermometer choice only when it is exactly
# 16 characters longer than its server address and ends in the two-digit list position.
MAP_LINK = "mapa.php?zorb="
GRAPH_HOURS = 2
GRAPH_STEP = 60  # seconds between two points of a series
RECORD_HOURS = 24
SERIES_COLOURS = ("#c00000", "#0050c0", "#008000", "#c07000", "#800080", "#008080", "#606060")
# The browser pane of the monitor is the system's browser control, which renders pages in an
# old document mode (no inline SVG) unless a page asks for the current one.
_HEAD = ('<meta charset="utf-8"><meta http-equiv="X-UA-Compatible" content="IE=edge">'
         "<style>body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}"
         "th,td{border:1px solid #bbb;padding:0.2em 0.5em;text-align:left}</style>")


@dataclass(frozen=True)
class Station:
    path: str  # the source path in tpl.ini, or the server path of a complete address
    name: str

    @property
    def slug(self) -> str:
        return self.path.rsplit("/", 1)[-1].partition(".")[0]


def html_page(title: str, body: str) -> bytes:
    return (f'<!DOCTYPE html>\n<html lang="cs"><head>{_HEAD}'
            f"<title>{html.escape(title)}</title></head>\n<body>\n<h1>{html.escape(title)}</h1>\n"
            f"{body}\n</body></html>\n").encode("utf-8")


def _table(heading: tuple[str, ...], rows: list[tuple[object, ...]]) -> str:
    def row(cells: tuple[object, ...], tag: str) -> str:
        return "<tr>" + "".join(f"<{tag}>{html.escape(str(c))}</{tag}>" for c in cells) + "</tr>"

    return "<table>\n" + "\n".join([row(heading, "th"), *(row(r, "td") for r in rows)]) + \
        "\n</table>"


def _clock(t: int) -> str:
    return time.strftime("%H:%M", time.localtime(t))


def portal(base: str, request: str) -> bytes:
    body = (f"<p>Portál autorů Zorbitu. Požadavek: <b>{html.escape(request)}</b>.</p>\n"
            f'<p><a href="{base}?software;zorbit2">Zorbit2</a> · '
            f'<a href="{base}soft/zorbit/mapazorbitu.html">Mapa zorbitů</a></p>')
    return html_page("Portál Zorbit", body)


def program(base: str, version: str, downloader_version: str, downloads: dict[str, int]) -> bytes:
    """The home page of Zorbit2: what it is, what can be downloaded, where to read on."""
    files = "\n".join(f'<li><a href="{base}{name}">{name}</a> ({size} B)</li>'
                      for name, size in downloads.items()) or "<li>Soubory nejsou k dispozici.</li>"
    links = (("soft/zorbit/t_manual.html", "Internetový manuál"),
             ("soft/zorbit/mapazorbitu.html", "Mapa zorbitů"),
             ("soft/zorbit/onlinetep.html", "Online zorbity"),
             ("soft/zorbit/grafteplot.html", "Graf teplot"),
             ("soft/zorbit/licence.html", "Licence"),
             ("soft/zorbit/podekovani.html", "Poděkování"))
    pages = " · ".join(f'<a href="{base}{path}">{text}</a>' for path, text in links)
    body = (
        "<p>Zorbit2 je monitor počasí s českým rozhraním. Ukazuje teplotu, vítr, oblačnost a "
        "předpověď zvoleného online zorbitu, zobrazuje předpovědi počasí a webkamery a žije "
        "v oznamovací oblasti vedle hodin. Data stahuje downloader Gorlan.</p>\n"
        f"<p>Aktuální verze: Zorbit2 {html.escape(version)}, "
        f"Gorlan {html.escape(downloader_version)}. Program je freeware.</p>\n"
        f"<h2>Ke stažení</h2>\n<ul>\n{files}\n</ul>\n<p>{pages}</p>")
    return html_page("Zorbit2 – monitor počasí", body)


def station(item: Station, record: str) -> bytes:
    fields = record.split("|")
    rows = [("Teplota", f"{fields[5]} °C"), ("Vítr", f"{fields[1]}° ({fields[2]} m/s)"),
            ("Oblačnost", fields[4]), ("Vlhkost", f"{fields[3]} %"),
            ("Tlak", f"{fields[6]} hPa"), ("Měření", fields[7]), ("Předpověď", fields[8])]
    return html_page(f"Zorbit {item.name}", _table(("Údaj", "Hodnota"), rows))


def map_page(base: str, stations: list[Station]) -> bytes:
    items = "\n".join(f'<li><a href="{base}{MAP_LINK}{index:02d}">{html.escape(s.name)}</a></li>'
                      for index, s in enumerate(stations))
    body = f"<p>Klepnutím na stanici ji zvolíte v Zorbitu.</p>\n<ul>\n{items}\n</ul>"
    return html_page("Mapa zorbitů", body)


def map_choice(stations: list[Station], index: int) -> bytes:
    name = stations[index].name if 0 <= index < len(stations) else "neznámý zorbit"
    return html_page("Mapa zorbitů", f"<p>Zvolen: {html.escape(name)}</p>")


def online_list(stations: list[Station], now: int) -> bytes:
    rows = []
    for s in stations:
        fields = weather.readings(s.name, "", now).split("|")
        rows.append((s.name, f"{fields[5]} °C", fields[4], s.path))
    return html_page("Online zorbity", _table(("Zorbit", "Teplota", "Oblačnost", "Zdroj"), rows))


def forecast(title: str, stations: list[Station], now: int, note: str = "") -> bytes:
    rows = [(s.name, weather.outlook(s.name, now)) for s in stations]
    lead = f"<p>{html.escape(note)}</p>\n" if note else ""
    return html_page(title, lead + _table(("Zorbit", "Předpověď na zítřek"), rows))


def records(stations: list[Station], now: int) -> bytes:
    """The highest and lowest temperature of each station over the last day, with their times."""
    moments = range(now - RECORD_HOURS * 3600, now + 1, 60)
    rows = []
    for s in stations:
        values = [(weather.temperature(s.name, t), t) for t in moments]
        # The latest time a value was reached is the one a visitor remembers.
        high, high_at = max(values)
        low, low_at = min(values, key=lambda value: (value[0], -value[1]))
        rows.append((s.name, f"{high} °C", _clock(high_at), f"{low} °C", _clock(low_at)))
    heading = ("Zorbit", "Nejvyšší teplota", "v", "Nejnižší teplota", "v")
    lead = f"<p>Rekordy za posledních {RECORD_HOURS} hodin.</p>\n"
    return html_page("Teplotní rekordy", lead + _table(heading, rows))


def graph(stations: list[Station], now: int) -> bytes:
    """The stations' temperatures over the last hours: one line of the SVG chart per station."""
    width, height, left, top, bottom = 600, 300, 40, 10, 30
    moments = list(range(now - GRAPH_HOURS * 3600, now + 1, GRAPH_STEP))
    series = [[weather.temperature(s.name, t) for t in moments] for s in stations]
    everything = [value for values in series for value in values] or [0]
    low = 5 * math.floor(min(everything) / 5)
    high = max(5 * math.ceil(max(everything) / 5), low + 5)
    x_scale = (width - left - 10) / max(len(moments) - 1, 1)
    y_scale = (height - top - bottom) / (high - low)

    def y(value: float) -> float:
        return round(top + (high - value) * y_scale, 1)

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
             f'<rect x="{left}" y="{top}" width="{width - left - 10}" '
             f'height="{height - top - bottom}" fill="#f8f8f8" stroke="#808080"/>']
    for value in range(low, high + 1, 5):
        parts.append(f'<line x1="{left}" y1="{y(value)}" x2="{width - 10}" y2="{y(value)}" '
                     f'stroke="#d0d0d0"/><text x="{left - 4}" y="{y(value) + 4}" '
                     f'text-anchor="end" font-size="11">{value}</text>')
    for k, t in enumerate(moments):
        if (t - moments[0]) % 1800 == 0:
            parts.append(f'<text x="{round(left + k * x_scale, 1)}" y="{height - 10}" '
                         f'text-anchor="middle" font-size="11">{_clock(t)}</text>')
    for index, (s, values) in enumerate(zip(stations, series)):
        points = " ".join(f"{round(left + k * x_scale, 1)},{y(v)}" for k, v in enumerate(values))
        colour = SERIES_COLOURS[index % len(SERIES_COLOURS)]
        parts.append(f'<polyline points="{points}" fill="none" stroke="{colour}" '
                     f'stroke-width="1.5"><title>{html.escape(s.name)}</title></polyline>')
    parts.append("</svg>")
    legend = "\n".join(
        f'<li><span style="color:{SERIES_COLOURS[i % len(SERIES_COLOURS)]}">&#9632;</span> '
        f"{html.escape(s.name)}: nyní {values[-1]} °C</li>"
        for i, (s, values) in enumerate(zip(stations, series)))
    lead = (f"<p>Teploty online zorbitů za poslední {GRAPH_HOURS} hodiny "
            f"(°C, bod každou minutu).</p>\n")
    return html_page("Graf teplot", lead + "\n".join(parts) + f"\n<ul>\n{legend}\n</ul>")
