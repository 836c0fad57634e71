"""What the publisher remembers between runs: each station's last report of each source, forecast
and day of temperatures, what each source keeps for itself, the definition files' dates, the
stations that left the configuration lately, and which files of the site it put there. One JSON
file, replaced whole."""

from __future__ import annotations

import dataclasses
import json
from collections.abc import Iterable
from fractions import Fraction
from pathlib import Path

from publisher import site_files
from publisher.merged import newest_temperature
from publisher.model import Forecast, Observation, Station, StationState
from publisher.readings import UNKNOWN

HISTORY_SECONDS = 24 * 3600
# How long a removed station's readings path tells the monitors still asking for it to choose
# another one, before it leaves the site.
FAREWELL_SECONDS = 30 * 24 * 3600
FILE_NAME = "state.json"


@dataclasses.dataclass
class Farewell:
    """A removed station's readings path, which for a while tells the monitors it is gone."""
    name: str  # the removed station's
    removed: int  # when it left the configuration, seconds since 1970


@dataclasses.dataclass
class State:
    stations: dict[str, StationState]  # by the station's path
    definition_dates: dict[str, list[str]]  # section → [content digest, date]
    # The configured stations' names by their paths, which a farewell needs once they are gone.
    names: dict[str, str] = dataclasses.field(default_factory=dict)
    farewells: dict[str, Farewell] = dataclasses.field(default_factory=dict)  # by readings path
    # The site's files the last run put in place: the publisher removes no file but these.
    published: list[str] = dataclasses.field(default_factory=list)
    # What each source keeps for itself between runs (Question.memory), by the source's name.
    memories: dict[str, dict] = dataclasses.field(default_factory=dict)

    def station(self, path: str) -> StationState:
        return self.stations.setdefault(path, StationState())


def _speed(value: str | None) -> Fraction | None:
    return None if value is None else Fraction(value)


def _observation(saved: dict) -> Observation:
    return Observation(**{**saved, "wind_speed": _speed(saved["wind_speed"]),
                          "gust": _speed(saved["gust"])})


def _observations(item: dict) -> dict[str, Observation]:
    # A state saved before the sources were kept apart has one observation, which was METAR's.
    saved = item["observations"] if "observations" in item else {"metar": item["observation"]}
    return {source: _observation(seen) for source, seen in saved.items() if seen is not None}


def _saved_observation(seen: Observation) -> dict:
    saved = dataclasses.asdict(seen)
    for name in ("wind_speed", "gust"):
        saved[name] = None if saved[name] is None else str(saved[name])
    return saved


def load(folder: Path) -> State:
    try:
        saved = json.loads((folder / FILE_NAME).read_text(encoding="utf-8"))
    except FileNotFoundError:
        return State({}, {})
    stations = {
        path: StationState(observations=_observations(item),
                           forecast=item["forecast"] and Forecast(**item["forecast"]),
                           forecast_fetched=item["forecast_fetched"],
                           history=[tuple(point) for point in item["history"]])
        for path, item in saved["stations"].items()}
    # A state saved before farewells and the list of published files has none of them.
    farewells = {path: Farewell(**item) for path, item in saved.get("farewells", {}).items()}
    return State(stations, saved["definition_dates"], saved.get("names", {}), farewells,
                 saved.get("published", []), saved.get("memories", {}))


def save(folder: Path, state: State) -> None:
    stations = {
        path: {"observations": {source: _saved_observation(seen)
                                for source, seen in item.observations.items()},
               "forecast": item.forecast and dataclasses.asdict(item.forecast),
               "forecast_fetched": item.forecast_fetched, "history": item.history}
        for path, item in state.stations.items()}
    text = json.dumps({"stations": stations, "definition_dates": state.definition_dates,
                       "names": state.names,
                       "farewells": {path: dataclasses.asdict(farewell)
                                     for path, farewell in state.farewells.items()},
                       "published": state.published, "memories": state.memories},
                      ensure_ascii=False, indent=1)
    site_files.replace(folder / FILE_NAME, text.encode("utf-8"))


def remember(item: StationState, source: str, seen: Observation) -> None:
    """Takes a report as the source's latest of the station, unless an older one arrived late."""
    known = item.observations.get(source)
    if known is None or seen.time >= known.time:
        item.observations[source] = seen


def add_to_history(item: StationState) -> None:
    """Adds the temperature the station's record shows to its day, once it is newer than the
    day's last."""
    seen = newest_temperature(item.observations.values())
    if seen is not None and (not item.history or item.history[-1][0] < seen.time):
        item.history.append((seen.time, seen.temperature))  # type: ignore[arg-type]


def forget_old(item: StationState, now: int) -> None:
    item.history = [point for point in item.history if point[0] > now - HISTORY_SECONDS]


def follow_configuration(state: State, stations: Iterable[Station], now: int) -> None:
    """Brings the state to the configured stations: a removed station's entry goes and its
    readings path says farewell for FAREWELL_SECONDS; a station configured again is back."""
    configured = {station.path: station.name for station in stations}
    # A state saved before the names were kept knows a removed station only by its entry.
    for path in sorted((state.stations.keys() | state.names.keys()) - configured.keys()):
        state.farewells.setdefault(path, Farewell(state.names.get(path, UNKNOWN), now))
    state.farewells = {path: farewell for path, farewell in state.farewells.items()
                       if path not in configured and now - farewell.removed < FAREWELL_SECONDS}
    state.stations = {path: item for path, item in state.stations.items() if path in configured}
    state.names = configured
