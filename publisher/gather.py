"""The run's first half: what the upstreams say now, into the publisher's state. The sources
(`sources/family.py`) are asked side by side, and the whole gathering ends at its deadline, so
that the run always goes on to publish. A source that fails, or is late, leaves what the state
knew; it never wipes it."""

from __future__ import annotations

import copy
import functools
import logging
import time
from datetime import datetime, timezone

from publisher import readings
from publisher.config import Config
from publisher.http_fetch import Limits, UpstreamError
from publisher.model import Station
from publisher.side_by_side import Outcome, Unfinished, side_by_side
from publisher.sources import forecast as forecasts
from publisher.sources.family import family
from publisher.sources.source import News, Question, Source
from publisher.state import State, add_to_history, forget_old, remember

# Seconds a source has, once its requests are over, to sort what came. A source still busy
# after that is stuck where no time-out reaches (a name lookup), and the run goes on without it.
SETTLING = 2
log = logging.getLogger("publisher")


def _keep(source: Source, question: Question, state: State, outcome: Outcome[News]) -> None:
    """Puts what the source said into the state, in the run's thread, so that an answer that
    comes too late never touches a state that is being rendered."""
    try:
        news = outcome.result()
    except (UpstreamError, Unfinished) as error:
        log.error("%s: %s", source.missing, error)
        return
    served = {station.path for station in question.stations}
    for path, seen in news.observations.items():
        if path in served:
            remember(state.station(path), source.name, seen)
    for path, tomorrow in news.forecasts.items():
        if path in served:
            item = state.station(path)
            item.forecast, item.forecast_fetched = tomorrow, question.now
    if news.memory is not None:
        state.memories[source.name] = news.memory


def _from_sources(config: Config, state: State, now: int) -> None:
    limits = Limits(config.timeout, config.max_answer_size,
                    until=time.monotonic() + config.gather_deadline)
    asked: list[tuple[Source, Question]] = []
    for source in family(config):
        served = tuple(station for station in config.stations if source.serves(station))
        if served:
            # A copy: a source still running after the gathering must not change the state's.
            memory = copy.deepcopy(state.memories.get(source.name, {}))
            asked.append((source, Question(served, limits, now, memory)))
    outcomes = side_by_side([functools.partial(source.ask, question)
                             for source, question in asked], len(asked), limits.until + SETTLING)
    for (source, question), outcome in zip(asked, outcomes):
        try:
            _keep(source, question, state, outcome)
        except Exception:  # a fault of ours in one source costs only that source's news
            log.exception("%s: nečekaná chyba, zůstávají poslední známé údaje", source.name)


def gather(config: Config, state: State, now: int) -> None:
    _from_sources(config, state, now)
    for station in config.stations:
        item = state.station(station.path)
        add_to_history(item)
        forget_old(item, now)


def forecast_sentence(state: State, station: Station, now: int) -> str:
    """Tomorrow's sentence while it is still about tomorrow: a forecast fetched yesterday
    speaks of today."""
    item = state.station(station.path)

    def day(moment: int):
        return datetime.fromtimestamp(moment, timezone.utc).astimezone(readings.PRAGUE).date()

    if item.forecast is None or day(item.forecast_fetched) != day(now):
        return ""
    return forecasts.sentence(item.forecast)
