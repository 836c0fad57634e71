"""A loopback stand-in for the publisher's three upstreams, answering in their documented formats.

    with FakeUpstream() as upstream:
        upstream.reports["LKPR"] = ["METAR LKPR 171030Z 24008KT CAVOK 05/01 Q1021"]
        upstream.forecasts[(50.1008, 14.26)] = [(3, 1.2, 6.8), (2, -0.5, 8.4)]
        fetch_reports(upstream.metar_url, ["LKPR"], upstream.fallback_url, Limits(0.5, 65536))

The base addresses (one server on 127.0.0.1, a free port, the paths of the real services):

- `metar_url`, the aviation weather data API, `GET .../api/data/metar?ids=LKPR,LKTB&format=raw`:
  one raw report a line, the asked stations in the order asked, each station's lines as
  `reports` holds them (newest first; a line may start with "METAR " or "SPECI "). A station
  with no lines is left out; when no asked station has any, the answer is 204 with an empty body.
  Only `format=raw` (the default) is spoken; another format gets 400.
- `fallback_url`, the NOAA files of single stations, `GET .../data/observations/metar/stations/
  LKPR.TXT`: the line "YYYY/MM/DD HH:MM" (now, UTC), then `fallback_reports[ICAO]`; 404 when
  the station has none.
- `forecast_url`, the Open-Meteo forecast API, `GET .../v1/forecast?latitude=50.1,49.2&longitude=
  14.3,16.6&daily=weather_code,temperature_2m_max,temperature_2m_min&timezone=Europe/Prague
  &forecast_days=2`: for one place a JSON object, for several a list of them in the order asked,
  each with latitude, longitude, generationtime_ms, utc_offset_seconds, timezone,
  timezone_abbreviation, elevation, daily_units and daily {time: [dates from today in the
  time zone], and each asked variable: [one value a day]}. `forecasts` maps (latitude, longitude),
  both matched to 4 decimals, to the days from today, each (weather_code, min, max) with None for
  null; a place not listed and days past the list are null. forecast_days is 7 unless given; an
  unknown daily variable, unequal coordinate lists or no coordinates get 400 with the API's error
  object {"error": true, "reason": "..."}.

Faults, by API name (METAR, FALLBACK, FORECAST), in sets that can change at any time:
`failing` answers 500, `garbled` answers 200 with `garbage` (an HTML page unless set otherwise),
`silent` takes the request and never answers until the fake is closed, `redirecting` answers 302
to the same address with one more `hop=N` parameter, for ever. Two more change how any answer
comes: `dripping` sends it (status line, headers, body) one byte every `drip_every` seconds,
and `huge` gives it a body of `huge_size` bytes (100 MB unless set) framed as `huge_framing`
says: LENGTH announces it in Content-Length, CHUNKED sends it in chunks, UNANNOUNCED sends it
with no length until the connection closes. `huge_sent` counts the bytes of huge bodies written;
a client that hangs up ends the body.

`requests` lists every request as (path, raw query string, User-Agent) in the order they came.
"""

from __future__ import annotations

import json
from datetime import datetime, timedelta, timezone
from http.server import BaseHTTPRequestHandler
from typing import BinaryIO, NamedTuple
from urllib.parse import parse_qs, urlsplit
from zoneinfo import ZoneInfo, ZoneInfoNotFoundError

from publisher.loopback import LoopbackServer

METAR, FALLBACK, FORECAST = "metar", "fallback", "forecast"
METAR_PATH = "/api/data/metar"
FALLBACK_PATH = "/data/observations/metar/stations"
FORECAST_PATH = "/v1/forecast"
DAILY_UNITS = {"time": "iso8601", "weather_code": "wmo code", "temperature_2m_max": "°C",
               "temperature_2m_min": "°C"}
DEFAULT_FORECAST_DAYS = 7
JSON_TYPE = "application/json; charset=utf-8"
HTML_PAGE = (b"<!DOCTYPE html>\n<html><head><title>503 Service Unavailable</title></head>\n"
             b"<body><h1>Service Unavailable</h1><p>Please try again later.</p></body></html>\n")

LENGTH, CHUNKED, UNANNOUNCED = "length", "chunked", "unannounced"
HUGE_BLOCK = b"x" * 65536

Day = tuple[int | None, float | None, float | None]  # weather_code, min, max
DAY_COLUMNS = {"weather_code": 0, "temperature_2m_min": 1, "temperature_2m_max": 2}


class Request(NamedTuple):
    path: str
    query: str
    user_agent: str


class _BadRequest(ValueError):
    pass


def _api(path: str) -> str | None:
    if path == METAR_PATH:
        return METAR
    if path.startswith(FALLBACK_PATH + "/"):
        return FALLBACK
    return FORECAST if path == FORECAST_PATH else None


def _place_key(latitude: float, longitude: float) -> tuple[float, float]:
    return round(latitude, 4), round(longitude, 4)


def _zone(name: str) -> timezone | ZoneInfo:
    try:
        return ZoneInfo(name)
    except (ZoneInfoNotFoundError, ValueError):
        return timezone.utc  # "GMT", the API's default, and anything this fake does not know


class FakeUpstream:
    def __init__(self) -> None:
        self.reports: dict[str, list[str]] = {}
        self.fallback_reports: dict[str, str] = {}
        self.forecasts: dict[tuple[float, float], list[Day]] = {}
        self.failing: set[str] = set()
        self.garbled: set[str] = set()
        self.silent: set[str] = set()
        self.redirecting: set[str] = set()
        self.dripping: set[str] = set()
        self.huge: set[str] = set()
        self.garbage = HTML_PAGE
        self.drip_every = 0.05
        self.huge_size = 100_000_000
        self.huge_framing = LENGTH
        self.huge_sent = 0
        self.requests: list[Request] = []
        self._server = LoopbackServer(_Handler, self)
        self.released = self._server.released  # set when closing, so silent answers end
        base = self._server.base
        self.metar_url = base + METAR_PATH
        self.fallback_url = base + FALLBACK_PATH
        self.forecast_url = base + FORECAST_PATH

    def __enter__(self) -> FakeUpstream:
        self._server.start()
        return self

    def __exit__(self, *_: object) -> None:
        self._server.stop()

    def answer(self, api: str, path: str, query: dict[str, list[str]]) -> tuple[int, bytes]:
        """The status and body of an API that works as it should."""
        if api == METAR:
            return self.metar_answer(query)
        if api == FALLBACK:
            return self.fallback_answer(path.removeprefix(FALLBACK_PATH + "/"))
        return self.forecast_answer(query)

    def metar_answer(self, query: dict[str, list[str]]) -> tuple[int, bytes]:
        if query.get("format", ["raw"])[-1] != "raw":
            raise _BadRequest("this fake speaks format=raw only")
        ids = [i for i in ",".join(query.get("ids", [])).upper().split(",") if i]
        lines = [line for icao in ids for line in self.reports.get(icao, [])]
        return (200, "".join(line + "\n" for line in lines).encode()) if lines else (204, b"")

    def fallback_answer(self, name: str) -> tuple[int, bytes]:
        report = self.fallback_reports.get(name.removesuffix(".TXT"))
        if not name.endswith(".TXT") or report is None:
            return 404, b"<html><body><h1>Not Found</h1></body></html>\n"
        return 200, f"{datetime.now(timezone.utc):%Y/%m/%d %H:%M}\n{report}\n".encode()

    def forecast_answer(self, query: dict[str, list[str]]) -> tuple[int, bytes]:
        def numbers(name: str) -> list[float]:
            try:
                return [float(v) for v in ",".join(query.get(name, [])).split(",") if v]
            except ValueError:
                raise _BadRequest(f"Parameter '{name}' is not a list of numbers") from None

        latitudes, longitudes = numbers("latitude"), numbers("longitude")
        if not latitudes or len(latitudes) != len(longitudes):
            raise _BadRequest("Parameter 'latitude' and 'longitude' must have the same number "
                              "of elements")
        variables = [v for v in ",".join(query.get("daily", [])).split(",") if v]
        unknown = [v for v in variables if v not in DAY_COLUMNS]
        if unknown:
            raise _BadRequest(f"Cannot initialize WeatherVariable from invalid String value "
                              f"{unknown[0]}")
        zone = query.get("timezone", ["GMT"])[-1]
        days = query.get("forecast_days", [str(DEFAULT_FORECAST_DAYS)])[-1]
        if not days.isdigit() or not 0 <= int(days) <= 16:
            raise _BadRequest("Parameter 'forecast_days' must be between 0 and 16")
        places = [self._place(lat, lon, variables, zone, int(days))
                  for lat, lon in zip(latitudes, longitudes)]
        return 200, json.dumps(places[0] if len(places) == 1 else places).encode("utf-8")

    def _place(self, latitude: float, longitude: float, variables: list[str], zone: str,
               days: int) -> dict:
        now = datetime.now(_zone(zone))
        given = self.forecasts.get(_place_key(latitude, longitude), [])
        series = [given[d] if d < len(given) else (None, None, None) for d in range(days)]
        daily: dict[str, list] = {"time": [str(now.date() + timedelta(d)) for d in range(days)]}
        daily.update({v: [day[DAY_COLUMNS[v]] for day in series] for v in variables})
        offset = now.utcoffset() or timedelta(0)
        return {"latitude": latitude, "longitude": longitude, "generationtime_ms": 0.1,
                "utc_offset_seconds": int(offset.total_seconds()), "timezone": zone,
                "timezone_abbreviation": now.tzname(), "elevation": 300.0,
                "daily_units": {v: DAILY_UNITS[v] for v in ["time", *variables]}, "daily": daily}


class _Dripping:
    """A handler's output, one byte every `drip_every` seconds; the rest is dropped once the fake
    closes."""

    def __init__(self, out: BinaryIO, upstream: FakeUpstream):
        self.out, self.upstream = out, upstream

    def write(self, data: bytes) -> int:
        for index in range(len(data)):
            if self.upstream.released.wait(self.upstream.drip_every):
                break
            self.out.write(data[index:index + 1])
        return len(data)


class _Handler(BaseHTTPRequestHandler):
    def log_message(self, format: str, *args: object) -> None:
        pass  # the tests' output stays readable

    def do_GET(self) -> None:
        upstream: FakeUpstream = self.server.owner  # type: ignore[attr-defined]
        target = urlsplit(self.path)
        upstream.requests.append(Request(target.path, target.query,
                                         self.headers.get("User-Agent", "")))
        api = _api(target.path)
        self.huge = api in upstream.huge
        plain = self.wfile
        if api in upstream.dripping:
            self.wfile = _Dripping(plain, upstream)  # type: ignore[assignment]
        try:
            self.answer(upstream, api, target.path, target.query)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up, as one with a time-out or a size limit does
        finally:
            self.wfile = plain

    def answer(self, upstream: FakeUpstream, api: str | None, path: str, query: str) -> None:
        if api is None:
            self.send(404, b"Not Found\n", "text/plain")
        elif api in upstream.silent:
            upstream.released.wait()
        elif api in upstream.failing:
            self.send(500, b"Internal Server Error\n", "text/plain")
        elif api in upstream.garbled:
            self.send(200, upstream.garbage, "text/html")
        elif api in upstream.redirecting:
            hop = f"hop={len(upstream.requests)}"
            self.send(302, b"", "text/plain", f"{path}?{query}&{hop}" if query else f"{path}?{hop}")
        else:
            try:
                status, body = upstream.answer(api, path, parse_qs(query))
            except _BadRequest as error:
                status, body = 400, json.dumps({"error": True, "reason": str(error)}).encode()
            self.send(status, body, JSON_TYPE if api == FORECAST else "text/plain")

    def send(self, status: int, body: bytes, content_type: str, location: str = "") -> None:
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if location:
            self.send_header("Location", location)
        if self.huge:
            self.send_huge()
            return
        if status != 204:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_huge(self) -> None:
        upstream: FakeUpstream = self.server.owner  # type: ignore[attr-defined]
        framing, left = upstream.huge_framing, upstream.huge_size
        if framing == LENGTH:
            self.send_header("Content-Length", str(left))
        elif framing == CHUNKED:
            self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        while left > 0 and not upstream.released.is_set():
            piece = HUGE_BLOCK[:left]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece) if framing == CHUNKED
                             else piece)
            upstream.huge_sent += len(piece)
            left -= len(piece)
        if framing == CHUNKED:
            self.wfile.write(b"0\r\n\r\n")
