"""The national institute's (ČHMÚ) open data files of current observations: their names below the
`now/` folder, the one table each of them holds (column names and rows), and the stations of its
metadata. Every file is read as hostile data: a row that does not fit is left out and counted."""

from __future__ import annotations

import json
import math
import re
import time
import urllib.parse
from dataclasses import dataclass
from datetime import datetime, timezone

# The address of the folder of current observations and their metadata.
CHMI_URL = "https://opendata.chmi.cz/meteorology/climate/now/"
TEN_MINUTES, HOURLY = "10m", "1h"  # the two kinds of a station's day file
# The institute marks a missing value so (4), and one not to be used yet (2).
UNUSABLE_QUALITY = {2.0, 4.0}
_TIME = re.compile(r"(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d)(?::(\d\d))?Z")


class BadFile(ValueError):
    """The file is not one of the institute's tables."""


def day(moment: int) -> str:
    """The UTC day that names the files of `moment`, "20261011"."""
    return time.strftime("%Y%m%d", time.gmtime(moment))


def observations_file(kind: str, wsi: str, on: str) -> str:
    return f"data/{kind}-{urllib.parse.quote(wsi, safe='')}-{on}.json"


def stations_file(on: str) -> str:
    return f"metadata/meta1-{on}.json"


def elements_file(on: str) -> str:
    return f"metadata/meta2-{on}.json"


@dataclass(frozen=True)
class Table:
    rows: list[dict[str, object]]  # each row by column name
    skipped: int = 0  # rows that did not fit the header


def table(body: bytes) -> Table:
    """The table of a file: {"data": {"data": {"header": "A,B" or ["A", "B"], "values": [[a, b],
    ...]}}}. An empty file, or one whose day has no rows yet, is a table of no rows."""
    if not body.strip():
        return Table([])
    try:
        document = json.loads(body)
        content = document["data"]["data"]
        header, values = content["header"], content["values"]
    except (ValueError, KeyError, TypeError, RecursionError) as error:  # RecursionError: nesting
        raise BadFile(f"není tabulka ČHMÚ ({type(error).__name__})") from None
    columns = header.split(",") if isinstance(header, str) else header
    if not isinstance(columns, list) or not all(isinstance(c, str) for c in columns) \
            or not isinstance(values, list):
        raise BadFile("není tabulka ČHMÚ (hlavička nebo řádky mají špatný tvar)")
    columns = [column.strip() for column in columns]
    fitting = [row for row in values if isinstance(row, list) and len(row) == len(columns)]
    return Table([dict(zip(columns, row)) for row in fitting], len(values) - len(fitting))


def number(value: object) -> float | None:
    """A finite number of a table, None for anything else (the institute's "" of a missing one;
    JSON lets NaN and Infinity through)."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return None
    return float(value) if math.isfinite(value) else None


def moment(value: object) -> int | None:
    """Seconds since 1970 of a UTC time as the tables write it, "2026-10-11T08:50:00Z"."""
    found = _TIME.fullmatch(value) if isinstance(value, str) else None
    if found is None:
        return None
    try:
        return int(datetime(*(int(field or 0) for field in found.groups()),
                            tzinfo=timezone.utc).timestamp())
    except ValueError:  # no such day or hour
        return None


@dataclass(frozen=True)
class Station:
    """A station of the metadata (meta1)."""
    wsi: str  # the WIGOS station identifier that names its files
    name: str
    latitude: float
    longitude: float
    elevation: float | None  # metres above the sea
    begin: int  # when its present period began, seconds since 1970


# A WIGOS identifier: its series, issuer and number, then the station's local identifier.
WSI = re.compile(r"\d-\d{1,5}-\d{1,5}-[0-9A-Za-z]{1,16}")


def _station(row: dict[str, object]) -> Station | None:
    wsi, name = row.get("WSI"), row.get("FULL_NAME")
    latitude, longitude = number(row.get("GEOGR2")), number(row.get("GEOGR1"))
    elevation, begin = number(row.get("ELEVATION")), moment(row.get("BEGIN_DATE"))
    if not (isinstance(wsi, str) and WSI.fullmatch(wsi) and isinstance(name, str) and name.strip()
            and latitude is not None and -90 <= latitude <= 90
            and longitude is not None and -180 <= longitude <= 180 and begin is not None):
        return None
    height = elevation if elevation is not None and -500 <= elevation <= 9000 else None
    return Station(wsi, name.strip(), latitude, longitude, height, begin)


def active_stations(body: bytes, now: int) -> tuple[dict[str, Station], int]:
    """The stations of a meta1 file by WSI, each as its latest period begun by `now` says (a
    station moved or newly equipped is listed once for each period), and how many rows were left
    out."""
    found = table(body)
    stations: dict[str, Station] = {}
    skipped = found.skipped
    for row in found.rows:
        station = _station(row)
        if station is None:
            skipped += 1
        elif station.begin <= now and (station.wsi not in stations
                                       or stations[station.wsi].begin <= station.begin):
            stations[station.wsi] = station
    return stations, skipped


def hourly_stations(body: bytes) -> set[str]:
    """The WSIs a meta2 file lists with hourly elements: the stations with a `1h` day file."""
    return {row["WSI"] for row in table(body).rows
            if row.get("OBS_TYPE") == "1H" and isinstance(row.get("WSI"), str)}
