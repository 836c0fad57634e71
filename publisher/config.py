"""The publisher's configuration: one TOML file naming the site's mirrors, its upstreams, its
stations and pages. Anything wrong is refused with one error that names the key, before a single
file is written."""

from __future__ import annotations

import ipaddress
import re
import tomllib
from dataclasses import dataclass
from pathlib import Path

from publisher.model import Page, Station
from publisher.sources.chmi_files import CHMI_URL, WSI

METAR_URL = "https://aviationweather.gov/api/data/metar"
METAR_FALLBACK_URL = "https://tgftp.nws.noaa.gov/data/observations/metar/stations"
FORECAST_URL = "https://api.open-meteo.com/v1/forecast"
SOURCES = ("metar", "synthetic")
LIVE_DIR = Path("/var/lib/zorbit-nginx")
# Seconds the whole gathering may take: well inside the timer's five minutes and the service's
# start limit (deploy/zorbit-publisher.service), which must leave time to render and publish.
GATHER_DEADLINE = 90
LONGEST_GATHERING = 180
# Bytes; what the upstreams answer for a hundred stations is tens of kilobytes.
MAX_ANSWER_SIZE = 4 * 1024 * 1024
# A station's path becomes a file of the site, so it may name nothing outside it.
SAFE_PATH = re.compile(r"/(?:[A-Za-z0-9_-][A-Za-z0-9._-]*/)*[A-Za-z0-9_-][A-Za-z0-9._-]*")
ICAO = re.compile(r"[A-Z][A-Z0-9]{3}")
PORT = re.compile(r"[0-9]{1,5}")
# A name nginx's server_name takes as a plain host name: a wildcard "*.example.cz", or "_",
# which names no host. Anything else it would read as a pattern, or refuse.
SERVER_NAME = re.compile(r"(?:\*\.|_)?[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*|_")
# Texts that end up in a readings record or a definition file, where a "|" would split a field
# and a line break a line.
FORBIDDEN_IN_TEXT = re.compile(r"[|\x00-\x1f\x7f]")


class ConfigError(ValueError):
    def __init__(self, key: str, problem: str):
        super().__init__(f"Chyba v konfiguraci, klíč {key}: {problem}")
        self.key = key


@dataclass(frozen=True)
class Serving:
    announcement: Path | None  # where the publisher stages what the web server is to announce
    live_dir: Path  # root's folder of what the web server announces now (publisher/nginx_apply.py)
    listen: str
    server_name: str


@dataclass(frozen=True)
class Config:
    servers: tuple[str, ...]
    source: str
    metar_url: str
    metar_fallback_url: str
    forecast_url: str
    chmi_url: str  # the institute's folder of current observations
    timeout: float  # seconds one request may take in all
    max_answer_size: int  # bytes; a longer answer is refused, not read
    gather_deadline: float  # seconds all upstreams together may take
    state_dir: Path | None
    release: Path | None  # the update files of a release, as scripts/release.sh makes them
    serving: Serving
    stations: tuple[Station, ...]
    pages: tuple[Page, ...]


class _Table:
    """One table of the file, read key by key, each error naming the key in full."""

    def __init__(self, values: dict, prefix: str = ""):
        self.values, self.prefix = values, prefix

    def name(self, key: str) -> str:
        return self.prefix + key

    def get(self, key: str, kind: type | tuple[type, ...], default=None, required=False):
        if key not in self.values:
            if required:
                raise ConfigError(self.name(key), "chybí")
            return default
        value = self.values[key]
        if not isinstance(value, kind) or isinstance(value, bool) and kind is not bool:
            raise ConfigError(self.name(key), f"má špatný typ ({type(value).__name__})")
        return value

    def text(self, key: str, default: str | None = None) -> str:
        value = self.get(key, str, default, required=default is None)
        if FORBIDDEN_IN_TEXT.search(value):
            raise ConfigError(self.name(key), "nesmí obsahovat znak | ani řídicí znaky")
        return value

    def address(self, key: str, default: str | None = None, folder: bool = False) -> str:
        value = self.text(key, default)
        if value and not re.fullmatch(r"https?://[^\s/?#]+(/[^\s]*)?", value):
            raise ConfigError(self.name(key), f"„{value}“ není webová adresa http(s)://")
        if folder and not value.endswith("/"):
            raise ConfigError(self.name(key), f"„{value}“ musí končit lomítkem")
        return value

    def number(self, key: str, low: float, high: float, default: float | None = None) -> float:
        value = float(self.get(key, (int, float), default, required=default is None))
        if not low <= value <= high:
            raise ConfigError(self.name(key), f"{value} leží mimo rozsah {low} až {high}")
        return value

    def path(self, key: str) -> Path | None:
        value = self.text(key, "")
        return Path(value) if value else None

    def addresses(self, key: str) -> tuple[str, ...]:
        items = self.get(key, list, required=True)
        if not items:
            raise ConfigError(self.name(key), "musí uvést aspoň jednu adresu")
        listed = _Table({f"{key}[{index + 1}]": item for index, item in enumerate(items)},
                        self.prefix)
        return tuple(listed.address(name, folder=True) for name in listed.values)

    def only(self, *known: str) -> _Table:
        """Refuses a key the publisher does not know: a misspelt one would silently leave its
        default in force."""
        for key in self.values:
            if key not in known:
                raise ConfigError(self.name(key), "není známý klíč")
        return self

    def tables(self, key: str) -> list[_Table]:
        items = self.get(key, list, [])
        if not all(isinstance(item, dict) for item in items):
            raise ConfigError(self.name(key), "musí být seznam tabulek [[" + key + "]]")
        return [_Table(item, f"{key}[{index + 1}].") for index, item in enumerate(items)]


def _station(table: _Table) -> Station:
    table.only("name", "icao", "wsi", "path", "latitude", "longitude")
    path = table.text("path")
    if not SAFE_PATH.fullmatch(path) or "/../" in path + "/" or "/./" in path + "/":
        raise ConfigError(table.name("path"),
                          f"„{path}“ není cesta na serveru jako /online/praha.php")
    icao = table.text("icao", "")
    if "icao" in table.values and not ICAO.fullmatch(icao):
        raise ConfigError(table.name("icao"), f"„{icao}“ není kód ICAO jako LKPR")
    wsi = table.text("wsi", "")
    if "wsi" in table.values and not WSI.fullmatch(wsi):
        raise ConfigError(table.name("wsi"),
                          f"„{wsi}“ není identifikátor stanice ČHMÚ (WSI) jako 0-20000-0-11518")
    name = table.text("name")
    if not icao and not wsi:
        raise ConfigError(table.prefix.rstrip("."),
                          f"stanice „{name}“ musí uvést icao, wsi nebo obojí")
    return Station(name=name, icao=icao, path=path, latitude=table.number("latitude", -90, 90),
                   longitude=table.number("longitude", -180, 180), wsi=wsi)


def _listenable(host: str) -> bool:
    """Whether nginx takes `host` as an address to listen at: IPv4, or IPv6 in brackets, where it
    refuses a zone and an IPv4 address written as IPv6, and cannot bind a multicast group."""
    try:
        if host.startswith("[") and host.endswith("]"):
            address = ipaddress.IPv6Address(host[1:-1])
            if address.scope_id is not None or address.ipv4_mapped is not None:
                return False
        else:
            address = ipaddress.IPv4Address(host)
    except ValueError:
        return False
    return not address.is_multicast


def _listen(table: _Table) -> str:
    """Where nginx listens: a port, "IPv4:port" or "[IPv6]:port". nginx checks the value only
    when it starts, and then refuses to start at all, for every site of the host."""
    listen = table.text("listen", "80")
    host, colon, port = listen.rpartition(":")
    if not (PORT.fullmatch(port) and 1 <= int(port) <= 65535) or colon and not _listenable(host):
        raise ConfigError(table.name("listen"), f"„{listen}“ není port ani adresa s portem jako "
                                                "80, 127.0.0.1:8080 nebo [::]:80")
    return listen


def _server_name(table: _Table) -> str:
    """The host names the site answers for, separated by blanks."""
    names = table.text("server_name", "_")
    if not all(SERVER_NAME.fullmatch(name) for name in names.split(" ")):
        raise ConfigError(table.name("server_name"), f"„{names}“ nejsou jména serveru oddělená "
                                                     "mezerou jako zorbit.example.cz *.example.cz")
    return names


def _path_and_folders(path: str) -> list[str]:
    """The folders a path of the site lies in, outermost first, then the path itself, without
    slashes at the ends: "/online/praha.php" gives "online", "online/praha.php"."""
    parts = path.strip("/").split("/")
    return ["/".join(parts[:end]) for end in range(1, len(parts) + 1)]


def _check_station_paths(tables: list[_Table], stations: list[Station]) -> None:
    """Refuses a readings file that would take the place of another file of the site, lie below
    one, or hold one below it, and a station whose own page and graph would be another's: a
    path owns everything below it."""
    # render makes the site from a Config, so it can be imported only once this module stands.
    from publisher.render import fixed_paths

    owners: dict[str, str] = {}  # a path → who writes there
    folders: dict[str, str] = {}  # a folder → who writes the first file below it

    def claim(path: str, owner: str) -> None:
        *above, whole = _path_and_folders(path)
        owners[whole] = owner
        for folder in above:
            folders.setdefault(folder, owner)

    for path in fixed_paths():
        claim(path, f"vlastní cestou webu /{path}")
    slugs: dict[str, str] = {}
    for table, station in zip(tables, stations):
        key = table.name("path")
        path_and_folders = _path_and_folders(station.path)
        taken = folders.get(path_and_folders[-1]) or \
            next((owners[path] for path in path_and_folders if path in owners), None)
        if taken:
            raise ConfigError(key, f"„{station.path}“ koliduje s {taken}")
        if station.slug in slugs:
            raise ConfigError(key, f"„{station.path}“ dává stránce a grafu stanice jméno "
                                   f"„{station.slug}“ jako {slugs[station.slug]}")
        claim(station.path, f"cestou {station.path} z {key}")
        slugs[station.slug] = f"{station.path} z {key}"


def _page(table: _Table) -> Page:
    table.only("name", "address", "format", "webcam")
    return Page(name=table.text("name"), address=table.text("address"),
                time_format=table.text("format", ""), webcam=table.get("webcam", bool, False))


def _unique(items: list, what, key: str) -> None:
    seen: set = set()
    for index, item in enumerate(items):
        if what(item) in seen:
            raise ConfigError(f"{key}[{index + 1}]", f"opakuje {what(item)}")
        seen.add(what(item))


def parse(text: str) -> Config:
    try:
        document = tomllib.loads(text)
    except tomllib.TOMLDecodeError as error:
        raise ConfigError("(soubor)", f"není platný TOML: {error}") from None
    top = _Table(document).only("servers", "source", "metar_url", "metar_fallback_url",
                                "forecast_url", "chmi_url", "timeout", "max_answer_size",
                                "gather_deadline", "state_dir", "release", "serving", "station",
                                "page")
    source = top.text("source", "metar")
    if source not in SOURCES:
        raise ConfigError("source", f"„{source}“ není jeden z {', '.join(SOURCES)}")
    serving = _Table(top.get("serving", dict, {}), "serving.").only(
        "announcement", "live_dir", "listen", "server_name")
    station_tables = top.tables("station")
    stations = [_station(table) for table in station_tables]
    if not stations:
        raise ConfigError("station", "konfigurace musí uvést aspoň jednu stanici [[station]]")
    _unique(stations, lambda s: s.path, "station")
    _unique(stations, lambda s: s.name, "station")
    _check_station_paths(station_tables, stations)
    return Config(
        servers=top.addresses("servers"), source=source,
        metar_url=top.address("metar_url", METAR_URL),
        metar_fallback_url=top.address("metar_fallback_url", METAR_FALLBACK_URL),
        forecast_url=top.address("forecast_url", FORECAST_URL),
        chmi_url=top.address("chmi_url", CHMI_URL, folder=True),
        timeout=top.number("timeout", 1, 300, 20),
        max_answer_size=int(top.number("max_answer_size", 64 * 1024, 256 * 1024 * 1024,
                                       MAX_ANSWER_SIZE)),
        gather_deadline=top.number("gather_deadline", 1, LONGEST_GATHERING, GATHER_DEADLINE),
        state_dir=top.path("state_dir"), release=top.path("release"),
        serving=Serving(announcement=serving.path("announcement"),
                        live_dir=serving.path("live_dir") or LIVE_DIR,
                        listen=_listen(serving), server_name=_server_name(serving)),
        stations=tuple(stations), pages=tuple(_page(table) for table in top.tables("page")))


def load(path: Path) -> Config:
    try:
        text = path.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as error:
        raise ConfigError("(soubor)", f"{path} nelze přečíst: {error}") from None
    return parse(text)
