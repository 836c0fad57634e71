"""A station's observation for the readings record from what the national institute's files say
last: whole degrees and percent, the 10-minute mean wind with its direction and gust of the same
moment (calm with no direction, as METAR's), the cloudiness in the words METAR's cover gets, and
the pressure reduced to sea level."""

from __future__ import annotations

import logging
import math
from decimal import ROUND_HALF_UP, Decimal
from fractions import Fraction

from publisher.model import Observation
from publisher.readings import CLOUDINESS_BY_COVER
from publisher.sources.chmi_files import HOURLY
from publisher.sources.chmi_moment import CHECKS, CLOUD_COVER, SEA_LEVEL_PRESSURE, Moment

# Seconds an hourly value may be apart from the 10-minute moment and still describe it: the
# hourly files are rewritten some twenty minutes after the 10-minute ones, an hour apart.
HOURLY_APART = 2 * 3600
GRAVITY = 9.80665  # m/s²
DRY_AIR = 287.05  # J/(kg·K), the gas constant of dry air
LAPSE_RATE = 0.0065  # K/m, the standard atmosphere's
SEA_LEVEL_TEMPERATURE = 288.15  # K, the standard atmosphere's
KELVIN = 273.15
# The METAR cover of each number of eighths: FEW 1-2, SCT 3-4, BKN 5-7, OVC 8.
COVER_BY_EIGHTHS = ["", "FEW", "FEW", "SCT", "SCT", "BKN", "BKN", "BKN", "OVC"]
SKY_OBSCURED = 9
log = logging.getLogger("publisher")


def sea_level_pressure(station_hpa: float, elevation: float, temperature: float | None) -> float:
    """The station's pressure reduced to sea level by the hypsometric equation: the column of
    air between the station and the sea taken at its mean temperature, the station's temperature
    with the standard lapse rate down to the sea. Without the station's temperature, the standard
    atmosphere's at the station's height."""
    station_kelvin = SEA_LEVEL_TEMPERATURE - LAPSE_RATE * elevation if temperature is None \
        else temperature + KELVIN
    column_kelvin = station_kelvin + LAPSE_RATE * elevation / 2
    return station_hpa * math.exp(GRAVITY * elevation / (DRY_AIR * column_kelvin))


def cloudiness(eighths: float | None) -> str:
    if eighths is None:
        return "Neznámá"
    if eighths == SKY_OBSCURED:
        return "Obloha neviditelná"
    cover = COVER_BY_EIGHTHS[int(eighths)]
    return CLOUDINESS_BY_COVER[cover] if cover else "Jasno"


def _whole(value: float | None) -> int | None:
    """Rounded half away from zero, as the institute's tenths are read aloud."""
    if value is None:
        return None
    return int(Decimal(repr(value)).quantize(Decimal(1), rounding=ROUND_HALF_UP))


def _fraction(value: float | None) -> Fraction | None:
    return None if value is None else Fraction(repr(value))


def _pressure(values: dict[str, float], hourly: dict[str, float], elevation: float | None,
              name: str) -> int | None:
    """The institute's own reduction where the hourly file has it, else ours of the station's."""
    if SEA_LEVEL_PRESSURE in hourly:
        return _whole(hourly[SEA_LEVEL_PRESSURE])
    station = values.get("P")
    if station is None or elevation is None:
        return None
    reduced = sea_level_pressure(station, elevation, values.get("T"))
    check = CHECKS[HOURLY][SEA_LEVEL_PRESSURE]
    if not check.low <= reduced <= check.high:
        log.warning("%s: tlak %g hPa ve výšce %g m dává na hladině moře %.0f hPa, mimo rozsah "
                    "%g až %g, vynechává se", name, station, elevation, reduced, check.low,
                    check.high)
        return None
    return _whole(reduced)


def observation(ten: Moment, hourly: Moment | None, elevation: float | None,
                name: str) -> Observation:
    """The observation of the 10-minute moment `ten`, with the hourly values of a moment close
    to it (`hourly`); `elevation` is the station's, for reducing its pressure."""
    values = ten.values
    close = hourly.values if hourly is not None and \
        abs(ten.time - hourly.time) <= HOURLY_APART else {}
    speed = values.get("F")
    moving = speed is not None and speed > 0
    return Observation(
        time=ten.time,
        wind_direction=_whole(values.get("D")) if moving else None,
        wind_speed=_fraction(speed),
        gust=_fraction(values.get("Fmax")),
        cloudiness=cloudiness(close.get(CLOUD_COVER)),
        temperature=_whole(values.get("T")),
        humidity=_whole(values.get("H")),
        pressure=_pressure(values, close, elevation, name))
