"""The sample weather of the data server: every station follows a slow cycle of its own, so a
running monitor sees changes while a test can name the moment."""

from __future__ import annotations

import math
import time
import zlib

CLOUDINESS = ("Jasno", "Polojasno", "Oblačno", "Zataženo")
OUTLOOKS = (
    "Zítra jasno a sucho",
    "Zítra polojasno, odpoledne ojedinělé přeháňky",
    "Zítra oblačno až zataženo, místy déšť",
    "Zítra zataženo, na horách sněžení",
    "Zítra skoro jasno, ráno místy mlhy",
)


def _seed(name: str) -> int:
    return zlib.crc32(name.encode("utf-8"))


def _swing(seed: int, t: int) -> float:
    return math.sin(2 * math.pi * t / 600 + seed)  # one swing every ten minutes


def temperature(name: str, t: int) -> int:
    """Whole degrees Celsius at station `name` at time t."""
    seed = _seed(name)
    return seed % 21 - 5 + round(6 * _swing(seed, t))


def outlook(name: str, t: int) -> str:
    """The forecast sentence for the next day that station `name` sends at time t."""
    value = temperature(name, t)
    sentence = OUTLOOKS[(_seed(name) + t // 3600) % len(OUTLOOKS)]
    return f"{sentence}, teploty {value - 4} až {value + 3} °C."


def readings(name: str, link: str, t: int) -> str:
    """The readings record of a thermometer at time t, fields separated by "|"."""
    seed = _seed(name)
    wave = _swing(seed, t)
    direction = (seed + t * 360 // 900) % 360  # a full turn every quarter of an hour
    speed = f"{3 + 2.5 * wave:.1f}".replace(".", ",")
    clouds = CLOUDINESS[(seed + t // 300) % len(CLOUDINESS)]
    humidity = 65 + round(20 * math.cos(2 * math.pi * t / 600 + seed))
    pressure = 1000 + seed % 30
    measured = time.strftime("%H:%M", time.localtime(t))
    fields = (name, direction, speed, humidity, clouds, temperature(name, t), pressure,
              f"Naměřeno v {measured}", outlook(name, t), link)
    return "|".join(map(str, fields))
