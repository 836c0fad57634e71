"""The run's first half: what the upstreams say now, into the publisher's state. A source that
fails leaves what the state knew; it never wipes it."""

from __future__ import annotations

import logging
from datetime import datetime, timezone

from publisher import forecast as forecasts
from publisher import observations, readings, synthetic
from publisher.config import Config
from publisher.http_fetch import Limits, UpstreamError
from publisher.metar import MetarError, decode
from publisher.model import Station
from publisher.state import State, forget_old, remember

FORECAST_EVERY = 3600  # seconds; the forecast for tomorrow changes a few times a day
log = logging.getLogger("publisher")


def _limits(config: Config) -> Limits:
    return Limits(config.timeout, config.max_answer_size)


def _metar_reports(config: Config, state: State, now: int) -> None:
    icaos = sorted({station.icao for station in config.stations})
    try:
        reports = observations.fetch_reports(config.metar_url, icaos,
                                             config.metar_fallback_url or None, _limits(config))
    except UpstreamError as error:
        log.error("Zprávy METAR nepřišly, zůstávají poslední známé: %s", error)
        return
    for station in config.stations:
        report = reports.get(station.icao)
        if report is None:
            log.warning("%s (%s): zpráva METAR chybí", station.name, station.icao)
            continue
        try:
            seen = readings.observation(decode(report), now)
        except (MetarError, ValueError) as error:
            log.error("%s: zprávu METAR „%s“ nelze přečíst: %s", station.name, report, error)
            continue
        remember(state.station(station.path), seen)


def _due_forecasts(config: Config, state: State, now: int) -> list[Station]:
    return [s for s in config.stations
            if now - state.station(s.path).forecast_fetched >= FORECAST_EVERY]


def _open_meteo_forecasts(config: Config, state: State, now: int) -> None:
    due = _due_forecasts(config, state, now)
    if not due:
        return
    try:
        found = forecasts.fetch_forecasts(config.forecast_url,
                                          [(s.latitude, s.longitude) for s in due],
                                          _limits(config))
    except UpstreamError as error:
        log.error("Předpověď nepřišla, zůstává poslední známá: %s", error)
        return
    for station, tomorrow in zip(due, found):
        if tomorrow is None:
            log.warning("%s: předpověď pro zítřek chybí", station.name)
            continue
        item = state.station(station.path)
        item.forecast, item.forecast_fetched = tomorrow, now


def _synthetic(config: Config, state: State, now: int) -> None:
    for station in config.stations:
        item = state.station(station.path)
        remember(item, synthetic.observation(station.name, now))
        item.forecast, item.forecast_fetched = synthetic.forecast(station.name, now), now


def gather(config: Config, state: State, now: int) -> None:
    if config.source == "synthetic":
        _synthetic(config, state, now)
    else:
        _metar_reports(config, state, now)
        _open_meteo_forecasts(config, state, now)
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
