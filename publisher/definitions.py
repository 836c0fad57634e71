"""The definition files of the site: tpl.ini with the thermometers and the mirrors, pwc.ini with
the forecast and webcam pages. Their dates tell monitors whether to fetch them again, so a date
moves only when what it dates has changed."""

from __future__ import annotations

import hashlib
from datetime import datetime, timezone

from publisher.model import Page, Station
from publisher.readings import CODE_PAGE, PRAGUE

# Each dated section and the key of its date in the publisher's state.
THERMOMETERS, SERVERS, PAGES = "tpl.ini Main", "tpl.ini Servery", "pwc.ini Main"


def _lines(section: str, entries: list[str], date: str) -> list[str]:
    return [f"[{section}]", *entries, f"D={date}"]


def _date(dates: dict[str, list[str]], key: str, entries: list[str], now: int) -> str:
    """The section's date: kept while its entries are the same; otherwise today, with the time
    when today already dates other entries (the monitor compares dates, not contents)."""
    digest = hashlib.sha256("\n".join(entries).encode("utf-8")).hexdigest()
    known = dates.get(key)
    if known and known[0] == digest:
        return known[1]
    local = datetime.fromtimestamp(now, timezone.utc).astimezone(PRAGUE)
    date = f"{local:%d.%m.%Y}"
    if known and known[1].startswith(date):
        date = f"{local:%d.%m.%Y-%H:%M}"
    dates[key] = [digest, date]
    return date


def _file(sections: list[list[str]]) -> bytes:
    text = "".join(line + "\r\n" for section in sections for line in section + [""])
    return text.encode(CODE_PAGE, errors="replace")


def thermometers(stations: list[Station], servers: list[str], dates: dict[str, list[str]],
                 now: int) -> bytes:
    """tpl.ini; `dates` is the publisher's record of each section's content and date."""
    entries = [line for n, s in enumerate(stations, 1) for line in (f"{n}N={s.name}",
                                                                       f"{n}C={s.path}")]
    mirrors = [f"S{n}={address}" for n, address in enumerate(servers, 1)]
    return _file([_lines("Main", entries, _date(dates, THERMOMETERS, entries, now)),
                  _lines("Servery", mirrors, _date(dates, SERVERS, mirrors, now))])


def pages(items: list[Page], dates: dict[str, list[str]], now: int) -> bytes:
    entries = [line for n, p in enumerate(items, 1) for line in (
        f"{n}N={p.name}", f"{n}C={p.address}", f"{n}F={p.time_format}",
        f"{n}T={'1' if p.webcam else ''}")]
    return _file([_lines("Main", entries, _date(dates, PAGES, entries, now))])


def date_of(dates: dict[str, list[str]], key: str) -> str:
    return dates[key][1]
