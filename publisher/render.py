"""The run's second half: every file of the site, made from the configuration and the state."""

from __future__ import annotations

from dataclasses import dataclass
from pathlib import Path

from publisher import definitions, graph, pages, readings, release_files
from publisher.config import Config
from publisher.gather import forecast_sentence
from publisher.merged import merged
from publisher.sources.family import family
from publisher.state import State
from publisher.versions import ANSWER_PATH, Release

STATIC = Path(__file__).resolve().parent / "static"  # pages written by hand: manual, licence
THERMOMETERS_FILE, PAGES_FILE = "tpl.ini", "pwc.ini"
HOME_PAGES = ("index.html", "index.php")  # the program's page, under both names links use
MAP_CHOICE = "mapa.php"
STATION_LIST = f"{pages.MENU_FOLDER}onlinetep.html"  # every station, where a user picks one


@dataclass(frozen=True)
class Site:
    files: dict[str, bytes]  # by the path under the site's root
    # What the web server serves as readings: the stations' paths and the farewells'.
    readings_paths: list[str]
    tpl_date: str
    pwc_date: str


def _static_paths() -> list[str]:
    return [path.relative_to(STATIC).as_posix() for path in sorted(STATIC.rglob("*"))
            if path.is_file()]


def fixed_paths() -> list[str]:
    """The paths of the site that are the publisher's whatever the stations are, none of which a
    station's readings file may take: the files every run makes, the pages written by hand, the
    release's files, the version answer's address, and the menu pages' folder, where the
    stations' own pages and graphs go."""
    return [THERMOMETERS_FILE, PAGES_FILE, *HOME_PAGES, MAP_CHOICE, *_static_paths(),
            *release_files.FILES, f"{release_files.RELEASES_FOLDER}/", ANSWER_PATH.lstrip("/"),
            pages.MENU_FOLDER]


def render(config: Config, state: State, now: int, release: Release | None,
           downloads: dict[str, int]) -> Site:
    sources = family(config)
    views = []
    for station in config.stations:
        item = state.station(station.path)
        sentence = forecast_sentence(state, station, now)
        link = config.servers[0] + pages.station_page_path(station)
        seen = merged(item.observations.values(), now)
        views.append(pages.StationView(
            station=station, history=list(item.history), forecast_sentence=sentence,
            record_fields=readings.fields(station, seen, sentence, link, now),
            credits=tuple(s.credit for s in sources if s.credit and s.serves(station))))
    files = {view.station.path.lstrip("/"): readings.record(view.record_fields)
             for view in views}
    files.update(_farewells(config, state))
    dates = state.definition_dates
    files[THERMOMETERS_FILE] = definitions.thermometers(list(config.stations),
                                                        list(config.servers), dates, now)
    files[PAGES_FILE] = definitions.pages(list(config.pages), dates, now)
    files.update({path: (STATIC / path).read_bytes() for path in _static_paths()})
    used = tuple(s.credit for s in sources if s.credit and any(map(s.serves, config.stations)))
    files.update(_pages(views, now, release, downloads, used))
    return Site(files, [station.path for station in config.stations] + list(state.farewells),
                definitions.date_of(dates, definitions.THERMOMETERS),
                definitions.date_of(dates, definitions.PAGES))


def _farewells(config: Config, state: State) -> dict[str, bytes]:
    """The records at the readings paths of stations removed lately."""
    link = config.servers[0] + STATION_LIST
    return {path.lstrip("/"): readings.record(readings.farewell_fields(farewell.name, link))
            for path, farewell in state.farewells.items()}


def _pages(views: list[pages.StationView], now: int, release: Release | None,
           downloads: dict[str, int], credits: tuple[str, ...]) -> dict[str, bytes]:
    monitor, downloader = (release.monitor_version, release.downloader_version) if release \
        else ("–", "–")
    home = pages.program(monitor, downloader, downloads, credits)
    files = {
        **dict.fromkeys(HOME_PAGES, home),
        MAP_CHOICE: pages.map_choice(),
        f"{pages.MENU_FOLDER}mapazorbitu.html": pages.map_page(views),
        STATION_LIST: pages.online_list(views),
        f"{pages.MENU_FOLDER}grafteplot.html": pages.graph_page(views, graph.right_edge(now)),
        f"{pages.MENU_FOLDER}t_rekordy.php": pages.records(views, now),
        f"{pages.MENU_FOLDER}t_predpoved.php": pages.forecast(views),
    }
    for view in views:
        files[pages.station_page_path(view.station)] = pages.station(view)
        files[pages.graph_path(view.station)] = graph.temperature_graph(view.history,
                                                                        graph.right_edge(now))
    return files
