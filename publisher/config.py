"""The publisher's configuration: one TOML file naming the site's mirrors, its upstreams, its
stations and pages. Anything wrong is refused with one error that names the key, before a single
file is written."""

from __future__ import annotations

import re
import tomllib
from dataclasses import dataclass
from pathlib import Path

from publisher.model import Page, Station

METAR_URL = "https://aviationweather.gov/api/data/metar"
METAR_FALLBACK_URL = "https://tgftp.nws.noaa.gov/data/observations/metar/stations"
FORECAST_URL = "https://api.open-meteo.com/v1/forecast"
SOURCES = ("metar", "synthetic")
# Seconds the whole gathering may take: well inside the timer's five minutes and the service's
# start limit (deploy/zorbit-publisher.service), which must leave time to render and publish.
GATHER_DEADLINE = 90
LONGEST_GATHERING = 180
# Bytes; what the upstreams answer for a hundred stations is tens of kilobytes.
MAX_ANSWER_SIZE = 4 * 1024 * 1024
# A station's path becomes a file of the site, so it may name nothing outside it.
SAFE_PATH = re.compile(r"/(?:[A-Za-z0-9_-][A-Za-z0-9._-]*/)*[A-Za-z0-9_-][A-Za-z0-9._-]*")
ICAO = re.compile(r"[A-Z][A-Z0-9]{3}")
# Texts that end up in a readings record or a definition file, where a "|" would split a field
# and a line break a line.
FORBIDDEN_IN_TEXT = re.compile(r"[|\x00-\x1f\x7f]")


class ConfigError(ValueError):
    def __init__(self, key: str, problem: str):
        super().__init__(f"Chyba v konfiguraci, klíč {key}: {problem}")
        self.key = key


@dataclass(frozen=True)
class Serving:
    nginx_config: Path | None  # where the web server's site configuration is written
    listen: str
    server_name: str


@dataclass(frozen=True)
class Config:
    servers: tuple[str, ...]
    source: str
    metar_url: str
    metar_fallback_url: str
    forecast_url: str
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
    table.only("name", "icao", "path", "latitude", "longitude")
    path = table.text("path")
    if not SAFE_PATH.fullmatch(path) or "/../" in path + "/" or "/./" in path + "/":
        raise ConfigError(table.name("path"),
                          f"„{path}“ není cesta na serveru jako /online/praha.php")
    icao = table.text("icao")
    if not ICAO.fullmatch(icao):
        raise ConfigError(table.name("icao"), f"„{icao}“ není kód ICAO jako LKPR")
    return Station(name=table.text("name"), icao=icao, path=path,
                   latitude=table.number("latitude", -90, 90),
                   longitude=table.number("longitude", -180, 180))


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
                                "forecast_url", "timeout", "max_answer_size", "gather_deadline",
                                "state_dir", "release", "serving", "station", "page")
    source = top.text("source", "metar")
    if source not in SOURCES:
        raise ConfigError("source", f"„{source}“ není jeden z {', '.join(SOURCES)}")
    serving = _Table(top.get("serving", dict, {}), "serving.").only(
        "nginx_config", "listen", "server_name")
    stations = [_station(table) for table in top.tables("station")]
    if not stations:
        raise ConfigError("station", "konfigurace musí uvést aspoň jednu stanici [[station]]")
    _unique(stations, lambda s: s.path, "station")
    _unique(stations, lambda s: s.name, "station")
    return Config(
        servers=top.addresses("servers"), source=source,
        metar_url=top.address("metar_url", METAR_URL),
        metar_fallback_url=top.address("metar_fallback_url", METAR_FALLBACK_URL),
        forecast_url=top.address("forecast_url", FORECAST_URL),
        timeout=top.number("timeout", 1, 300, 20),
        max_answer_size=int(top.number("max_answer_size", 64 * 1024, 256 * 1024 * 1024,
                                       MAX_ANSWER_SIZE)),
        gather_deadline=top.number("gather_deadline", 1, LONGEST_GATHERING, GATHER_DEADLINE),
        state_dir=top.path("state_dir"), release=top.path("release"),
        serving=Serving(nginx_config=serving.path("nginx_config"),
                        listen=serving.text("listen", "80"),
                        server_name=serving.text("server_name", "_")),
        stations=tuple(stations), pages=tuple(_page(table) for table in top.tables("page")))


def load(path: Path) -> Config:
    try:
        text = path.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as error:
        raise ConfigError("(soubor)", f"{path} nelze přečíst: {error}") from None
    return parse(text)
