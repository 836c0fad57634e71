"""The sample weather of the demo and the tests: every station follows a slow cycle of its own,
so a running monitor sees changes while a test can name the moment. It needs no network."""

from __future__ import annotations

import math
import zlib
from fractions import Fraction

from publisher.model import Forecast, Observation, Station
from publisher.sources.source import News, Question

CLOUDINESS = ("Jasno", "Polojasno", "Oblačno", "Zataženo")
# Weather codes of tomorrow, one an hour in turn: clear, partly cloudy, rain, snow, fog.
OUTLOOK_CODES = (0, 2, 61, 71, 45)


def _seed(name: str) -> int:
    return zlib.crc32(name.encode("utf-8"))


def _swing(seed: int, t: int) -> float:
    return math.sin(2 * math.pi * t / 600 + seed)  # one swing every ten minutes


def temperature(name: str, t: int) -> int:
    """Whole degrees Celsius at station `name` at time t."""
    seed = _seed(name)
    return seed % 21 - 5 + round(6 * _swing(seed, t))


def forecast(name: str, t: int) -> Forecast:
    """Tomorrow at station `name` as known at time t."""
    value = temperature(name, t)
    code = OUTLOOK_CODES[(_seed(name) + t // 3600) % len(OUTLOOK_CODES)]
    return Forecast(weather_code=code, low=value - 4, high=value + 3)


def observation(name: str, t: int) -> Observation:
    """What station `name` reports at time t; its wind makes a full turn every quarter hour."""
    seed = _seed(name)
    wave = _swing(seed, t)
    return Observation(
        time=t,
        wind_direction=(seed + t * 360 // 900) % 360,
        wind_speed=Fraction(round(30 + 25 * wave), 10),
        gust=None,
        cloudiness=CLOUDINESS[(seed + t // 300) % len(CLOUDINESS)],
        temperature=temperature(name, t),
        humidity=65 + round(20 * math.cos(2 * math.pi * t / 600 + seed)),
        pressure=1000 + seed % 30)


class SyntheticSource:
    name = "synthetic"
    missing = "Ukázkové počasí nevzniklo, zůstává poslední"
    credit = ""  # made up here

    def serves(self, station: Station) -> bool:
        return True

    def ask(self, question: Question) -> News:
        return News(observations={s.path: observation(s.name, question.now)
                                  for s in question.stations},
                    forecasts={s.path: forecast(s.name, question.now)
                               for s in question.stations})
