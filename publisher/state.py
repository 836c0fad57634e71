"""What the publisher remembers between runs: each station's last report, forecast and day of
temperatures, and the definition files' dates. One JSON file, replaced whole."""

from __future__ import annotations

import dataclasses
import json
from fractions import Fraction
from pathlib import Path

from publisher import site_files
from publisher.model import Forecast, Observation, StationState

HISTORY_SECONDS = 24 * 3600
FILE_NAME = "state.json"


@dataclasses.dataclass
class State:
    stations: dict[str, StationState]  # by the station's path
    definition_dates: dict[str, list[str]]  # section → [content digest, date]

    def station(self, path: str) -> StationState:
        return self.stations.setdefault(path, StationState())


def _speed(value: str | None) -> Fraction | None:
    return None if value is None else Fraction(value)


def _observation(saved: dict | None) -> Observation | None:
    if saved is None:
        return None
    return Observation(**{**saved, "wind_speed": _speed(saved["wind_speed"]),
                          "gust": _speed(saved["gust"])})


def _saved_observation(seen: Observation | None) -> dict | None:
    if seen is None:
        return None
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
        path: StationState(observation=_observation(item["observation"]),
                           forecast=item["forecast"] and Forecast(**item["forecast"]),
                           forecast_fetched=item["forecast_fetched"],
                           history=[tuple(point) for point in item["history"]])
        for path, item in saved["stations"].items()}
    return State(stations, saved["definition_dates"])


def save(folder: Path, state: State) -> None:
    stations = {
        path: {"observation": _saved_observation(item.observation),
               "forecast": item.forecast and dataclasses.asdict(item.forecast),
               "forecast_fetched": item.forecast_fetched, "history": item.history}
        for path, item in state.stations.items()}
    text = json.dumps({"stations": stations, "definition_dates": state.definition_dates},
                      ensure_ascii=False, indent=1)
    site_files.replace(folder / FILE_NAME, text.encode("utf-8"))


def remember(item: StationState, seen: Observation) -> None:
    """Takes a report as the station's latest, unless an older one arrived late."""
    if item.observation is not None and seen.time < item.observation.time:
        return
    item.observation = seen
    if seen.temperature is not None and (not item.history or item.history[-1][0] < seen.time):
        item.history.append((seen.time, seen.temperature))


def forget_old(item: StationState, now: int) -> None:
    item.history = [point for point in item.history if point[0] > now - HISTORY_SECONDS]
