"""A loopback stand-in for the national institute's (ČHMÚ) open data: a plain HTTP server serving
a folder of files in the institute's layout, answering conditional requests as its nginx does.

    with FakeChmi() as chmi:
        chmi.put_stations(DAY, [LIBUS])
        chmi.put_observations(TEN_MINUTES, LIBUS.wsi, DAY, {moment: {"T": 11.7, "F": 2.2}})
        fetch(chmi.now_url + "data/10m-0-20000-0-11520-20261011.json", limits)

Below `now_url` (http://127.0.0.1:PORT/meteorology/climate/now/, the real service's path):

- `data/10m-<WSI>-<YYYYMMDD>.json` and `data/1h-…`: one station's 10-minute or hourly elements
  of one UTC day, the institute's envelope {"zaznamID", "datovyZdrojID", "datovyTokID":
  "Open.Data.10M" | "Open.Data.1H", "datumVytvoreni", "verzeDat", "data": {"type":
  "DataCollection", "data": {"header": "STATION,ELEMENT,DT,VAL,FLAG,QUALITY", "values": [[WSI,
  element, "2026-10-11T08:50:00Z", 11.7, "", 5.0], …]}}}; a value not given is "" with quality
  4.0, as the institute marks a missing one.
- `metadata/meta1-<YYYYMMDD>.json`: the stations, header
  "WSI,GH_ID,FULL_NAME,GEOGR1,GEOGR2,ELEVATION,BEGIN_DATE" (GEOGR1 is the longitude);
  `metadata/meta2-…`: which element each station measures, header
  "OBS_TYPE,WSI,EG_EL_ABBREVIATION,NAME,UN_DESCRIPTION,HEIGHT,SCHEDULE", OBS_TYPE "10M" or "1H".

Every answer carries ETag ("<mtime hex>-<size hex>", nginx's) and Last-Modified; a request whose
If-None-Match names the ETag, or without one whose If-Modified-Since is not older than the file,
gets 304 with no body; a file not in the folder gets 404. `put` rewrites a file with a later time,
so that its validators change.

Faults, by file-name patterns below `now_url` (fnmatch, "data/10m-*"), in sets that can change at
any time: `failing` answers 500, `garbled` answers 200 with `garbage` (an HTML page unless set
otherwise), `silent` takes the request and never answers until the fake is closed, `missing`
answers 404 (today's file before the institute writes its first version), `empty` answers 200
with the envelope and no rows.

`requests` lists every request as (name below now_url, If-None-Match, If-Modified-Since, status,
bytes of body sent, User-Agent, bytes sent in all: status line, headers and body) in the order they
came.
"""

from __future__ import annotations

import fnmatch
import json
import os
import tempfile
import time
import uuid
from dataclasses import dataclass
from datetime import datetime, timezone
from email.utils import formatdate, parsedate_to_datetime
from http.server import BaseHTTPRequestHandler
from pathlib import Path
from typing import BinaryIO, NamedTuple

from publisher.loopback import LoopbackServer

NOW_PATH = "/meteorology/climate/now/"
TEN_MINUTES, HOURLY = "10m", "1h"
OBSERVATION_HEADER = "STATION,ELEMENT,DT,VAL,FLAG,QUALITY"
STATIONS_HEADER = "WSI,GH_ID,FULL_NAME,GEOGR1,GEOGR2,ELEVATION,BEGIN_DATE"
ELEMENTS_HEADER = "OBS_TYPE,WSI,EG_EL_ABBREVIATION,NAME,UN_DESCRIPTION,HEIGHT,SCHEDULE"
STREAMS = {TEN_MINUTES: "Open.Data.10M", HOURLY: "Open.Data.1H"}
OBS_TYPES = {TEN_MINUTES: "10M", HOURLY: "1H"}
UNCHECKED, MISSING = 5.0, 4.0  # the institute's quality of operational data, of a missing value
# The element's name and unit as meta2 gives them, and the sensor's height.
ELEMENTS = {"T": ("Teplota", "°C", 2.0), "H": ("Relativní vlhkost", "%", 2.0),
            "F": ("Rychlost větru", "m/s", 10.0), "D": ("Směr větru", "°", 10.0),
            "Fmax": ("Maximální rychlost větru", "m/s", 10.0), "P": ("Tlak vzduchu", "hPa", 2.0),
            "SRA10M": ("Srážka-10M", "mm", 1.0), "N": ("Oblačnost", "osminy", 2.0),
            "PPPP": ("Tlak vzduchu přepočtený na hladinu moře", "hPa", 2.0),
            "SRA1H": ("Srážka-1H", "mm", 1.0), "Td": ("Rosný bod", "°C", 2.0),
            "E": ("Tlak páry", "hPa", 2.0), "SSV1H": ("Sluneční svit", " 0.1 hod", 2.0),
            "VV": ("Dohlednost", "kód", 2.0), "ww": ("Stav počasí", "kód", 2.0)}
HTML_PAGE = (b"<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
             b"<body><h1>Bad Gateway</h1></body></html>\n")


@dataclass(frozen=True)
class Station:
    """One station of the metadata and the elements it measures."""
    wsi: str
    name: str
    latitude: float
    longitude: float
    elevation: float
    ten_minute: tuple[str, ...] = ("T", "H", "F", "D", "Fmax", "P", "SRA10M")
    hourly: tuple[str, ...] = ()
    begin: str = "1971-01-01T00:00:00Z"


class Flagged(NamedTuple):
    """A value with a flag, such as "V" for a variable wind direction."""
    value: object
    flag: str


class Request(NamedTuple):
    name: str
    if_none_match: str
    if_modified_since: str
    status: int
    sent: int
    user_agent: str
    wire: int


class _Counted:
    """A handler's output, counted."""

    def __init__(self, out: BinaryIO):
        self.out, self.count = out, 0

    def write(self, data: bytes) -> int:
        self.count += len(data)
        return self.out.write(data)

    def flush(self) -> None:
        self.out.flush()


def day_of(moment: int) -> str:
    return time.strftime("%Y%m%d", time.gmtime(moment))


def envelope(stream: str, header: str, rows: list[list]) -> dict:
    return {"zaznamID": str(uuid.uuid4()), "datovyZdrojID": "meteorologie",
            "datovyTokID": stream,
            "datumVytvoreni": datetime.now(timezone.utc).isoformat(timespec="milliseconds")
            .replace("+00:00", "Z"),
            "verzeDat": "1.0", "data": {"type": "DataCollection",
                                        "data": {"header": header, "values": rows}}}


def observation_rows(wsi: str, readings: dict[int, dict[str, object]]) -> list[list]:
    """The institute's rows of one station: by element, then by time, as its files list them."""
    rows = []
    for element in sorted({e for values in readings.values() for e in values}):
        for moment in sorted(readings):
            if element not in readings[moment]:
                continue
            value, flag = readings[moment][element], ""
            if isinstance(value, Flagged):
                value, flag = value
            missing = value is None or value == ""
            rows.append([wsi, element, time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(moment)),
                         "" if missing else value, flag, MISSING if missing else UNCHECKED])
    return rows


class FakeChmi:
    def __init__(self) -> None:
        self._folder = tempfile.TemporaryDirectory(prefix="fake-chmi-")
        self.folder = Path(self._folder.name)
        self.failing: set[str] = set()
        self.garbled: set[str] = set()
        self.silent: set[str] = set()
        self.missing: set[str] = set()
        self.empty: set[str] = set()
        self.garbage = HTML_PAGE
        self.requests: list[Request] = []
        self._server = LoopbackServer(_Handler, self)
        self.released = self._server.released  # set when closing, so silent answers end
        self.now_url = self._server.base + NOW_PATH

    def __enter__(self) -> FakeChmi:
        self._server.start()
        return self

    def __exit__(self, *_: object) -> None:
        self._server.stop()
        self._folder.cleanup()

    def put(self, name: str, document: dict | bytes) -> None:
        """Writes a file below now_url, always with a later time than the one it replaces."""
        path = self.folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        before = path.stat().st_mtime if path.exists() else 0
        path.write_bytes(document if isinstance(document, bytes)
                         else json.dumps(document, ensure_ascii=False).encode("utf-8"))
        moment = max(time.time(), before + 1)
        os.utime(path, (moment, moment))

    def remove(self, name: str) -> None:
        (self.folder / name).unlink(missing_ok=True)

    def put_observations(self, kind: str, wsi: str, day: str,
                         readings: dict[int, dict[str, object]]) -> None:
        """A station's day file of one kind: readings maps moments to {element: value}, a value
        None for one not given."""
        self.put(f"data/{kind}-{wsi}-{day}.json",
                 envelope(STREAMS[kind], OBSERVATION_HEADER, observation_rows(wsi, readings)))

    def put_stations(self, day: str, stations: list[Station]) -> None:
        """The day's meta1 and meta2 of the stations."""
        self.put(f"metadata/meta1-{day}.json", envelope("Open.Data.Metadata", STATIONS_HEADER, [
            [s.wsi, f"X{index:07d}", s.name, s.longitude, s.latitude, s.elevation, s.begin]
            for index, s in enumerate(stations)]))
        self.put(f"metadata/meta2-{day}.json", envelope("Open.Data.Metadata", ELEMENTS_HEADER, [
            [OBS_TYPES[kind], s.wsi, element, *ELEMENTS[element], OBS_TYPES[kind]]
            for s in stations
            for kind, elements in ((TEN_MINUTES, s.ten_minute), (HOURLY, s.hourly))
            for element in elements]))

    def answer(self, name: str) -> tuple[int, bytes, os.stat_result | None]:
        """The status, body and file of a request for `name`, faults aside."""
        path = self.folder / name
        if not _listed(name) or not path.is_file() or _matches(name, self.missing):
            return 404, b"<html><body><h1>404 Not Found</h1></body></html>\n", None
        if _matches(name, self.empty):
            document = json.loads(path.read_bytes())
            document["data"]["data"]["values"] = []
            return 200, json.dumps(document).encode(), path.stat()
        return 200, path.read_bytes(), path.stat()


def _listed(name: str) -> bool:
    """Only the two folders' own files, so that no request names anything else."""
    folder, _, file = name.partition("/")
    return folder in ("data", "metadata") and file != "" and "/" not in file \
        and not file.startswith(".")


def _matches(name: str, patterns: set[str]) -> bool:
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns)


def _not_modified(headers, etag: str, modified: int) -> bool:
    if "If-None-Match" in headers:
        return etag in [tag.strip() for tag in headers["If-None-Match"].split(",")]
    since = headers.get("If-Modified-Since")
    if since is None:
        return False
    try:
        return modified <= parsedate_to_datetime(since).timestamp()
    except (TypeError, ValueError):
        return False


class _Handler(BaseHTTPRequestHandler):
    def log_message(self, format: str, *args: object) -> None:
        pass  # the tests' output stays readable

    def do_GET(self) -> None:
        self.chmi: FakeChmi = self.server.owner  # type: ignore[attr-defined]
        self.name = self.path.split("?", 1)[0].removeprefix(NOW_PATH)
        self.recorded = False
        plain = self.wfile
        self.wfile = _Counted(plain)  # type: ignore[assignment]
        try:
            self.respond(self.chmi, self.name)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up, as one with a time-out does
        finally:
            self.wfile = plain
            self.record(0, 0, 0)  # no answer, or none finished

    def record(self, status: int, sent: int, wire: int) -> None:
        if not self.recorded:
            self.recorded = True
            self.chmi.requests.append(Request(
                self.name, self.headers.get("If-None-Match", ""),
                self.headers.get("If-Modified-Since", ""), status, sent,
                self.headers.get("User-Agent", ""), wire))

    def respond(self, chmi: FakeChmi, name: str) -> None:
        if _matches(name, chmi.silent):
            chmi.released.wait()
            return
        if _matches(name, chmi.failing):
            return self.send(500, b"<html><body><h1>500 Internal Server Error</h1></body></html>\n")
        if _matches(name, chmi.garbled):
            return self.send(200, chmi.garbage)
        status, body, file = chmi.answer(name)
        if file is None:
            return self.send(status, body)
        modified = int(file.st_mtime)
        etag = f'"{modified:x}-{len(body):x}"'
        validators = {"ETag": etag, "Last-Modified": formatdate(modified, usegmt=True)}
        if _not_modified(self.headers, etag, modified):
            return self.send(304, b"", validators)
        return self.send(status, body, validators)

    def send(self, status: int, body: bytes, headers: dict[str, str] | None = None) -> None:
        self.send_response(status)
        self.send_header("Content-Type", "application/json" if status in (200, 304)
                         else "text/html")
        for key, value in (headers or {}).items():
            self.send_header(key, value)
        if status != 304:
            self.send_header("Content-Length", str(len(body)))
        # Recorded before the headers go: a client that has read the answer (a 304 is headers
        # alone) may look at the requests at once, before this thread would run again. The
        # headers wait in their buffer until end_headers adds the blank line and sends them.
        headers = sum(map(len, self._headers_buffer)) + len(b"\r\n")  # type: ignore
        sent_before = self.wfile.count  # type: ignore[attr-defined]
        self.record(status, len(body), sent_before + headers + len(body))
        self.end_headers()
        self.wfile.write(body)
