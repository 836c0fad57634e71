"""What every upstream of the gathering answers: what it says now for the stations it serves.
A source is asked in a thread of its own and never touches the publisher's state; the run's
thread keeps what it said, so that an answer that comes too late changes nothing."""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import Protocol

from publisher.http_fetch import Limits
from publisher.model import Forecast, Observation, Station


@dataclass(frozen=True)
class Question:
    stations: tuple[Station, ...]  # those of the configuration the source serves
    limits: Limits  # each request's time and size, and the gathering's end
    now: int  # seconds since 1970, UTC: the moment of the run
    # What the source kept for itself at the end of its last run (validators of conditional
    # requests, when it last read a file): JSON values, its own to read and to give back changed.
    memory: dict


@dataclass
class News:
    observations: dict[str, Observation] = field(default_factory=dict)  # by the station's path
    forecasts: dict[str, Forecast] = field(default_factory=dict)  # by the station's path
    memory: dict | None = None  # what to keep for the next run; None keeps the last one


class Source(Protocol):
    # The source's key in the state and in the log: "metar", "chmi", "forecast", "synthetic".
    name: str
    # What the log says when the upstream as a whole gave nothing, "Zprávy METAR nepřišly".
    missing: str
    # The line naming the upstream on the pages of the stations it serves, as its terms ask:
    # "Zdroj dat: ČHMÚ (CC BY 4.0)"; "" for none.
    credit: str

    def serves(self, station: Station) -> bool:
        """Whether the station names this source (an ICAO code for METAR, ...)."""

    def ask(self, question: Question) -> News:
        """What the upstream says now. One station's bad data costs only that station (logged);
        UpstreamError when the upstream as a whole gave nothing usable."""
