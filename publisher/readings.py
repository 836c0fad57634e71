"""The readings record a monitor shows: one line of ten fields separated by "|", in code page
1250, made from what a station last reported and tomorrow's forecast."""

from __future__ import annotations

import calendar
import math
import time
from datetime import datetime, timezone
from decimal import ROUND_HALF_UP, Decimal
from fractions import Fraction
from zoneinfo import ZoneInfo

from publisher.metar import Metar, speed_in_mps
from publisher.model import Observation, Station

PRAGUE = ZoneInfo("Europe/Prague")
CODE_PAGE = "cp1250"
STALE_AFTER = 2 * 3600  # seconds after which a report no longer describes the weather
UNKNOWN = "-"  # what the monitor shows for a value it has not got
NO_FORECAST = "Předpověď na zítřek zatím není k dispozici."
NO_REPORT = "Stanice zatím nehlásí."
UNKNOWN_CLOUDINESS = "Neznámá"
FAREWELL = "Stanice už není zveřejňována, vyberte jinou."
# Cover in eighths: FEW 1-2, SCT 3-4, BKN 5-7, OVC 8.
CLOUDINESS_BY_COVER = {"FEW": "Skoro jasno", "SCT": "Polojasno", "BKN": "Oblačno",
                       "OVC": "Zataženo"}
COVER_ORDER = ("FEW", "SCT", "BKN", "OVC")


def report_time(metar: Metar, now: int) -> int:
    """The moment of a report, whose time group names only the day of the month: the latest
    such moment that is not in the future (a few minutes of clock skew allowed)."""
    year, month = time.gmtime(now)[:2]
    for _ in range(3):
        if metar.day <= calendar.monthrange(year, month)[1]:
            moment = calendar.timegm((year, month, metar.day, metar.hour, metar.minute, 0))
            if moment <= now + 600:
                return moment
        year, month = (year, month - 1) if month > 1 else (year - 1, 12)
    raise ValueError(f"{metar.station}: day {metar.day} fits no recent month")


def cloudiness(metar: Metar) -> str:
    if metar.vertical_visibility:
        return "Obloha neviditelná"
    if metar.clouds:
        return CLOUDINESS_BY_COVER[max((layer.cover for layer in metar.clouds),
                                       key=COVER_ORDER.index)]
    return "Jasno" if metar.clear_sky else UNKNOWN_CLOUDINESS


def relative_humidity(temperature: int | None, dewpoint: int | None) -> int | None:
    """Magnus' approximation over water, good to a percent in the range weather has."""
    if temperature is None or dewpoint is None:
        return None

    def vapour(t: float) -> float:
        return math.exp(17.62 * t / (243.12 + t))

    return min(100, round(100 * vapour(dewpoint) / vapour(temperature)))


def observation(metar: Metar, now: int) -> Observation:
    calm = metar.wind_speed == 0
    return Observation(
        time=report_time(metar, now),
        wind_direction=None if calm else metar.wind_direction,
        wind_speed=None if metar.wind_speed is None else speed_in_mps(metar.wind_speed,
                                                                      metar.wind_unit),
        gust=None if metar.gust is None else speed_in_mps(metar.gust, metar.wind_unit),
        cloudiness=cloudiness(metar),
        temperature=metar.temperature,
        humidity=relative_humidity(metar.temperature, metar.dewpoint),
        pressure=metar.pressure_hpa)


def speed_text(speed: Fraction) -> str:
    """Metres a second with one decimal, rounded half up, with the Czech decimal comma."""
    rounded = (Decimal(speed.numerator) / Decimal(speed.denominator)).quantize(
        Decimal("0.1"), rounding=ROUND_HALF_UP)
    return str(rounded).replace(".", ",")


def _local(moment: int) -> datetime:
    return datetime.fromtimestamp(moment, timezone.utc).astimezone(PRAGUE)


def message(seen: Observation | None, now: int) -> str:
    """Field 8, the status bar's message: when the values were measured, or that they are old."""
    if seen is None:
        return NO_REPORT
    if now - seen.time > STALE_AFTER:
        last = _local(seen.time)
        day = "" if last.date() == _local(now).date() else f"{last.day}. {last.month}. "
        return f"Stanice nehlásí, poslední zpráva {day}v {last:%H:%M}"
    gusts = f", nárazy {speed_text(seen.gust)} m/s" if seen.gust else ""
    return f"Naměřeno v {_local(seen.time):%H:%M}{gusts}"


def fields(station: Station, seen: Observation | None, forecast: str, link: str,
           now: int) -> list[str]:
    """The record's ten fields; a stale or missing report leaves wind and temperature unknown."""
    fresh = seen if seen is not None and now - seen.time <= STALE_AFTER else None

    def value(name: str, missing: str = UNKNOWN) -> str:
        found = None if fresh is None else getattr(fresh, name)
        return missing if found is None else str(found)

    return [
        station.name,
        value("wind_direction"),
        UNKNOWN if fresh is None or fresh.wind_speed is None else speed_text(fresh.wind_speed),
        value("humidity", ""),
        UNKNOWN_CLOUDINESS if seen is None else seen.cloudiness,
        value("temperature"),
        value("pressure", ""),
        message(seen, now),
        forecast or NO_FORECAST,
        link,
    ]


def farewell_fields(name: str, link: str) -> list[str]:
    """The record of a station that is no longer published, for monitors that still ask for
    it: nothing measured, no forecast, and the link where their user picks another station."""
    return [name, UNKNOWN, UNKNOWN, "", UNKNOWN_CLOUDINESS, UNKNOWN, "", FAREWELL, "", link]


def record(values: list[str]) -> bytes:
    """The fields as the monitor reads them: no "|" or line break inside one, code page 1250
    (a character it lacks becomes "?")."""
    clean = [" ".join(value.replace("|", "/").split()) for value in values]
    return "|".join(clean).encode(CODE_PAGE, errors="replace")
