"""The national institute's (ČHMÚ) open 10-minute observations as a source of the gathering, for
the stations with a WSI: each station's day file of 10-minute elements, the hourly one of the
stations that have it (sea-level pressure, cloud cover), and the metadata (elevations, which
stations have hourly files).

Kind to the institute: every file is asked for with a conditional request and downloaded only
when it changed (they are rewritten about hourly, the runs come every five minutes); a few
requests at a time; the metadata once a day. The memory keeps each file's validators and what
was read of it, so that a 304 costs nothing more. A day's file is named by its UTC day and
appears only after midnight, so while today's is missing or has no values yet, yesterday's
newest rows are the latest."""

from __future__ import annotations

import functools
import logging
from dataclasses import dataclass
from typing import Callable

from publisher.http_fetch import Limits, NotFound, UpstreamError, Validators, excerpt, \
    fetch_if_changed
from publisher.model import Observation, Station
from publisher.side_by_side import side_by_side
from publisher.sources.chmi_files import CHMI_URL, HOURLY, TEN_MINUTES, BadFile, \
    active_stations, day, elements_file, hourly_stations, number, observations_file, \
    stations_file
from publisher.sources.chmi_moment import Moment, newest
from publisher.sources.chmi_observation import observation
from publisher.sources.source import News, Question

AT_ONCE = 4  # requests side by side: enough to read hundreds of stations in a run, not a flood
DAY = 24 * 3600
log = logging.getLogger("publisher")


@dataclass(frozen=True)
class _Version:
    """A file as the memory keeps it: its validators and what was read of it (JSON values)."""
    validators: Validators
    read: object

    def to_json(self) -> dict:
        return {"etag": self.validators.etag, "last_modified": self.validators.last_modified,
                "read": self.read}

    @staticmethod
    def from_json(value: object) -> _Version | None:
        if not isinstance(value, dict) or not isinstance(value.get("etag"), str) \
                or not isinstance(value.get("last_modified"), str):
            return None
        return _Version(Validators(value["etag"], value["last_modified"]), value.get("read"))


def _versions(value: object) -> dict[str, _Version]:
    """The files of a memory, leaving out whatever is not one."""
    found = {name: _Version.from_json(v) for name, v in value.items()} \
        if isinstance(value, dict) else {}
    return {name: version for name, version in found.items() if version is not None}


@dataclass(frozen=True)
class _Files:
    """Reads the institute's files against the versions the memory knows."""
    url: str
    limits: Limits
    known: dict[str, _Version]

    def read(self, name: str, parse: Callable[[bytes], object]) -> _Version:
        """The file's version now; the known one when it has not changed. NotFound when the
        institute has no such file, UpstreamError when it gave nothing usable."""
        known = self.known.get(name)
        changed = fetch_if_changed(self.url + name, self.limits,
                                   known.validators if known else Validators())
        if changed.body is None:
            return known  # type: ignore[return-value]  # only a conditional request gets a 304
        try:
            return _Version(changed.validators, parse(changed.body))
        except BadFile as error:
            raise UpstreamError(f"{self.url}{name}: {error}: „{excerpt(changed.body)}“") \
                from None


@dataclass(frozen=True)
class _Metadata:
    """The metadata of one day as the memory keeps it: the stations' file and the elements'."""
    day: str  # "" before the first is read
    files: dict[str, _Version]

    @staticmethod
    def from_json(value: object) -> _Metadata:
        if not isinstance(value, dict) or not isinstance(value.get("day"), str):
            return _Metadata("", {})
        return _Metadata(value["day"], _versions(value.get("files")))

    def to_json(self) -> dict:
        return {"day": self.day, "files": _json(self.files)}

    def _read(self, name: str) -> object:
        version = self.files.get(name)
        return None if version is None else version.read

    def elevations(self) -> dict[str, float | None]:
        """By WSI, in metres; None where the metadata gives none."""
        read = self._read(stations_file(self.day))
        return {wsi: number(height) for wsi, height in read.items()} \
            if isinstance(read, dict) else {}

    def hourly(self) -> frozenset[str]:
        """The WSIs of the stations with an hourly day file."""
        read = self._read(elements_file(self.day))
        return frozenset(wsi for wsi in read if isinstance(wsi, str)) \
            if isinstance(read, list) else frozenset()


def _read_metadata(files: _Files, days: list[str], now: int) -> _Metadata:
    """The newest day's metadata: today's, or yesterday's before today's is written."""
    def elevations(body: bytes) -> dict[str, float | None]:
        found, skipped = active_stations(body, now)
        if skipped:
            log.warning("ČHMÚ: metadata stanic, nečitelné řádky vynechány: %d", skipped)
        return {wsi: station.elevation for wsi, station in found.items()}

    for on in days:
        try:
            stations = files.read(stations_file(on), elevations)
        except NotFound:
            continue
        elements = files.read(elements_file(on), lambda body: sorted(hourly_stations(body)))
        return _Metadata(on, {stations_file(on): stations, elements_file(on): elements})
    raise UpstreamError(f"{files.url}: metadata stanic chybí za dny {' a '.join(days)}")


@dataclass(frozen=True)
class _Series:
    """A station's day files of one kind."""
    station: Station
    kind: str

    def names(self, days: list[str]) -> list[str]:
        return [observations_file(self.kind, self.station.wsi, on) for on in days]

    def latest(self, files: _Files, days: list[str], now: int) -> dict[str, _Version]:
        """The files read for the station's latest values: today's, and yesterday's while
        today's is missing or has none yet."""
        read: dict[str, _Version] = {}
        for name in self.names(days):
            try:
                read[name] = files.read(name, functools.partial(
                    _moment_json, wsi=self.station.wsi, kind=self.kind, now=now, name=name))
            except NotFound:
                continue
            if read[name].read is not None:
                break
        return read


def _moment_json(body: bytes, wsi: str, kind: str, now: int, name: str) -> dict | None:
    found = newest(body, wsi, kind, now, name)
    return None if found is None else found.to_json()


def _moment(read: dict[str, _Version]) -> Moment | None:
    return next((m for m in (Moment.from_json(v.read) for v in read.values()) if m), None)


def _json(versions: dict[str, _Version]) -> dict:
    return {name: version.to_json() for name, version in versions.items()}


class ChmiSource:
    name = "chmi"
    missing = "Data ČHMÚ nepřišla, zůstávají poslední známá"
    credit = "Zdroj dat: ČHMÚ (CC BY 4.0)"  # the open data's licence asks to name the source

    def __init__(self, url: str = CHMI_URL) -> None:
        self.url = url if url.endswith("/") else url + "/"

    def serves(self, station: Station) -> bool:
        return bool(station.wsi)

    def ask(self, question: Question) -> News:
        if not question.stations:
            return News()
        memory = question.memory if isinstance(question.memory, dict) else {}
        days = [day(question.now), day(question.now - DAY)]
        metadata = _Metadata.from_json(memory.get("metadata"))
        known = _versions(memory.get("files"))
        files = _Files(self.url, question.limits, {**known, **metadata.files})
        if metadata.day != days[0]:
            try:
                metadata = _read_metadata(files, days, question.now)
            except UpstreamError as error:
                log.error("ČHMÚ: metadata stanic nepřišla, platí ta ze dne %s: %s",
                          metadata.day or "(žádná)", error)
        hourly = metadata.hourly()
        series = [_Series(station, kind) for station in question.stations
                  for kind in (TEN_MINUTES, HOURLY) if kind == TEN_MINUTES or
                  station.wsi in hourly]
        outcomes = side_by_side([functools.partial(s.latest, files, days, question.now)
                                 for s in series], AT_ONCE, question.limits.until)
        read: dict[_Series, dict[str, _Version]] = {}
        kept: dict[str, _Version] = {}
        for one, outcome in zip(series, outcomes):
            if outcome.error is None:
                read[one] = outcome.value  # type: ignore[assignment]
                kept.update(read[one])
            else:  # what the memory knew of the station stays for the next run
                log.error("%s: soubory ČHMÚ (%s) nepřišly: %s", one.station.name, one.kind,
                          outcome.error)
                kept.update({name: known[name] for name in one.names(days) if name in known})
        if not any(one.kind == TEN_MINUTES for one in read):
            raise UpstreamError(f"ČHMÚ nedal soubory žádné stanice: "
                                f"{next(o.error for o in outcomes if o.error)}")
        return News(observations=_observations(question.stations, read, metadata.elevations()),
                    memory={"metadata": metadata.to_json(), "files": _json(kept)})


def _observations(stations: tuple[Station, ...], read: dict[_Series, dict[str, _Version]],
                  elevations: dict[str, float | None]) -> dict[str, Observation]:
    """By the station's path, the observation of each station whose files came and have values."""
    found = {}
    for station in stations:
        ten = read.get(_Series(station, TEN_MINUTES))
        latest = _moment(ten) if ten is not None else None
        if ten is not None and latest is None:
            log.warning("%s: ČHMÚ dnes ani včera nemá žádné hodnoty stanice %s", station.name,
                        station.wsi)
        if latest is not None:
            found[station.path] = observation(
                latest, _moment(read.get(_Series(station, HOURLY), {})),
                elevations.get(station.wsi), station.name)
    return found
