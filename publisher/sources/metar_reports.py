"""The latest METAR or SPECI report of each station: all stations in one request to the aviation
weather data API, then the stations it left out from the NOAA files of single stations."""

from __future__ import annotations

import functools
import logging
import re
import time
from datetime import datetime, timezone

from publisher.http_fetch import Limits, UpstreamError, excerpt, fetch, with_query
from publisher.side_by_side import Unfinished, side_by_side

_REPORT_WORDS = ("METAR", "SPECI")
FALLBACK_AGE = 24 * 3600  # seconds a station's file may be old and still be read
_TIME_GROUP = re.compile(r"(0[1-9]|[12]\d|3[01])([01]\d|2[0-3])[0-5]\dZ")
# Station files asked at one time: a handful of hanging ones cost one time-out, not one each,
# and NOAA is not flooded when the main API fails for a long list.
FALLBACK_AT_ONCE = 4
log = logging.getLogger("publisher")


def _station_and_time(line: str) -> tuple[str, str] | None:
    groups = line.split()
    if groups and groups[0] in _REPORT_WORDS:
        groups = groups[1:]
    return (groups[0], groups[1]) if len(groups) >= 2 else None


def _reports_in(body: bytes, icaos: set[str]) -> dict[str, str]:
    """The first report of each asked station among the lines of an answer. Only a line that
    starts like a report of an asked station counts, so an error page, a JSON answer or binary
    junk yields nothing rather than a report the decoder would misread. Both sources list the
    newest report first."""
    found: dict[str, str] = {}
    for line in body.decode("ascii", errors="replace").splitlines():
        line = line.strip()
        start = _station_and_time(line) if line.isascii() and line.isprintable() else None
        if start and start[0] in icaos and _TIME_GROUP.fullmatch(start[1]):
            found.setdefault(start[0], line)
    return found


def _dated_recently(body: bytes) -> bool:
    """Whether the file's date line is of the last day. A station that stopped reporting keeps
    its last file, and a report names only its day of the month: a file a month old would pass
    for today's."""
    first = body.split(b"\n", 1)[0].decode("ascii", errors="replace").strip()
    try:
        dated = datetime.strptime(first, "%Y/%m/%d %H:%M").replace(tzinfo=timezone.utc)
    except ValueError:
        return False
    return time.time() - dated.timestamp() < FALLBACK_AGE


def _from_fallback(fallback_url: str, icao: str, limits: Limits) -> str | None:
    # The file starts with a date line, which is no report and so is passed over.
    try:
        body = fetch(f"{fallback_url.rstrip('/')}/{icao}.TXT", limits)
    except UpstreamError:
        return None  # the station is simply missing this run
    return _reports_in(body, {icao}).get(icao) if _dated_recently(body) else None


def _from_fallbacks(fallback_url: str, icaos: list[str], limits: Limits) -> dict[str, str]:
    """The reports of the stations' own files that came before the gathering's end."""
    outcomes = side_by_side([functools.partial(_from_fallback, fallback_url, icao, limits)
                             for icao in icaos], FALLBACK_AT_ONCE, limits.until)
    found: dict[str, str] = {}
    for icao, outcome in zip(icaos, outcomes):
        if outcome.value:
            found[icao] = outcome.value
        elif outcome.error is not None and not isinstance(outcome.error, Unfinished):
            log.error("%s: soubor stanice nelze přečíst: %s", icao, outcome.error,
                      exc_info=outcome.error)
    return found


def fetch_reports(metar_url: str, icaos: list[str], fallback_url: str | None,
                  limits: Limits) -> dict[str, str]:
    """ICAO → the station's latest raw report line. A station no source could give is missing;
    UpstreamError, naming what went wrong with the main source, only when no station is left."""
    asked = list(dict.fromkeys(icaos))
    if not asked:
        return {}
    url = with_query(metar_url, {"ids": ",".join(asked), "format": "raw"})
    try:
        body = fetch(url, limits)
    except UpstreamError as error:
        failure, reports = error, {}
    else:
        reports = _reports_in(body, set(asked))
        failure = UpstreamError(f"{url}: odpověď nemá zprávu žádné stanice („{excerpt(body)}“)")
    if fallback_url:
        reports.update(_from_fallbacks(fallback_url, [i for i in asked if i not in reports],
                                       limits))
    if not reports:
        raise failure
    return {icao: reports[icao] for icao in asked if icao in reports}
