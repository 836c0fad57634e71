"""The run's first half: what the upstreams say now, into the publisher's state. The sources
are asked side by side, and the whole gathering ends at its deadline, so that the run always
goes on to publish. A source that fails, or is late, leaves what the state knew; it never wipes
it."""

from __future__ import annotations

import functools
import logging
import time
from dataclasses import dataclass
from datetime import datetime, timezone
from typing import Callable, TypeVar

from publisher import forecast as forecasts
from publisher import observations, readings, synthetic
from publisher.config import Config
from publisher.http_fetch import Limits, UpstreamError
from publisher.metar import decode
from publisher.model import Forecast, Station
from publisher.side_by_side import Outcome, Unfinished, side_by_side
from publisher.state import State, forget_old, remember

FORECAST_EVERY = 3600  # seconds; the forecast for tomorrow changes a few times a day
# Seconds a source has, once its requests are over, to sort what came. A source still busy
# after that is stuck where no time-out reaches (a name lookup), and the run goes on without it.
SETTLING = 2
log = logging.getLogger("publisher")
T = TypeVar("T")


@dataclass(frozen=True)
class _Source:
    """One upstream of the gathering. It is asked in a thread of its own, and what it said is
    kept in the run's thread, so that an answer that comes too late never touches a state that
    is being rendered."""
    name: str  # as the log names it
    ask: Callable[[], object]
    keep: Callable[[Outcome], None]


def _arrived(outcome: Outcome[T], missing: str) -> T | None:
    """The source's answer, or None once the log says why after `missing`."""
    try:
        return outcome.result()
    except (UpstreamError, Unfinished) as error:
        log.error("%s: %s", missing, error)
        return None


def _metar_reports(config: Config, state: State, now: int,
                   asked: Outcome[dict[str, str]]) -> None:
    reports = _arrived(asked, "Zprávy METAR nepřišly, zůstávají poslední známé")
    if reports is None:
        return
    for station in config.stations:
        report = reports.get(station.icao)
        if report is None:
            log.warning("%s (%s): zpráva METAR chybí", station.name, station.icao)
            continue
        try:
            metar = decode(report)
            seen = readings.observation(metar, now)
        except Exception as error:  # one station's report, however it fails, never stops the rest
            log.error("%s: zprávu METAR „%s“ nelze přečíst: %s", station.name, report, error)
            continue
        if metar.nil:
            # The last reading stays and turns stale on its own clock, as if nothing came.
            log.info("%s: zpráva METAR je prázdná (NIL), zůstává poslední měření", station.name)
            continue
        remember(state.station(station.path), seen)


def _due_forecasts(config: Config, state: State, now: int) -> list[Station]:
    return [s for s in config.stations
            if now - state.station(s.path).forecast_fetched >= FORECAST_EVERY]


def _open_meteo_forecasts(config: Config, state: State, now: int, due: list[Station],
                          asked: Outcome[list[Forecast | None]]) -> None:
    found = _arrived(asked, "Předpověď nepřišla, zůstává poslední známá")
    if found is None:
        return
    for station, tomorrow in zip(due, found):
        if tomorrow is None:
            log.warning("%s: předpověď pro zítřek chybí", station.name)
            continue
        item = state.station(station.path)
        item.forecast, item.forecast_fetched = tomorrow, now


def _from_upstreams(config: Config, state: State, now: int) -> None:
    limits = Limits(config.timeout, config.max_answer_size,
                    until=time.monotonic() + config.gather_deadline)
    due = _due_forecasts(config, state, now)  # none due: no request
    sources = [
        _Source("METAR",
                functools.partial(observations.fetch_reports, config.metar_url,
                                  sorted({station.icao for station in config.stations}),
                                  config.metar_fallback_url or None, limits),
                functools.partial(_metar_reports, config, state, now)),
        _Source("Předpověď",
                functools.partial(forecasts.fetch_forecasts, config.forecast_url,
                                  [(station.latitude, station.longitude) for station in due],
                                  limits),
                functools.partial(_open_meteo_forecasts, config, state, now, due))]
    outcomes = side_by_side([source.ask for source in sources], len(sources),
                            limits.until + SETTLING)
    for source, outcome in zip(sources, outcomes):
        try:
            source.keep(outcome)
        except Exception:  # a fault of ours in one source costs only that source's news
            log.exception("%s: nečekaná chyba, zůstávají poslední známé údaje", source.name)


def _synthetic(config: Config, state: State, now: int) -> None:
    for station in config.stations:
        item = state.station(station.path)
        remember(item, synthetic.observation(station.name, now))
        item.forecast, item.forecast_fetched = synthetic.forecast(station.name, now), now


def gather(config: Config, state: State, now: int) -> None:
    if config.source == "synthetic":
        _synthetic(config, state, now)
    else:
        _from_upstreams(config, state, now)
    for station in config.stations:
        forget_old(state.station(station.path), now)


def forecast_sentence(state: State, station: Station, now: int) -> str:
    """Tomorrow's sentence while it is still about tomorrow: a forecast fetched yesterday
    speaks of today."""
    item = state.station(station.path)

    def day(moment: int):
        return datetime.fromtimestamp(moment, timezone.utc).astimezone(readings.PRAGUE).date()

    if item.forecast is None or day(item.forecast_fetched) != day(now):
        return ""
    return forecasts.sentence(item.forecast)
