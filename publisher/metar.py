"""Decoding of METAR and SPECI reports: the current wind, temperature, clouds and pressure of an
airport, as far as the publisher shows them. Groups it has no use for are skipped."""

from __future__ import annotations

import re
from collections.abc import Callable
from dataclasses import dataclass
from fractions import Fraction
from typing import Any


class MetarError(ValueError):
    """A line that holds no report: it lacks the station or the time group."""


@dataclass(frozen=True)
class CloudLayer:
    cover: str  # "FEW", "SCT", "BKN", "OVC"
    height_ft: int | None  # None when the station could not measure it ("///")
    kind: str | None  # "CB", "TCU" or None


@dataclass(frozen=True)
class Metar:
    station: str  # ICAO
    day: int  # of the month, UTC
    hour: int
    minute: int
    auto: bool = False  # no observer took part
    nil: bool = False  # "NIL": the report is only a placeholder, nothing was observed
    wind_direction: int | None = None  # degrees; None when variable or missing, 0 when calm
    wind_variable: bool = False
    wind_speed: int | None = None  # in wind_unit
    gust: int | None = None  # in wind_unit
    wind_unit: str = "KT"  # "KT", "MPS" or "KMH"
    variable_range: tuple[int, int] | None = None  # degrees, clockwise from the first
    temperature: int | None = None  # °C
    dewpoint: int | None = None  # °C
    clouds: tuple[CloudLayer, ...] = ()
    vertical_visibility: bool = False  # the sky is obscured (fog, snow)
    clear_sky: str | None = None  # "CAVOK", "NSC", "NCD", "SKC" or "CLR"
    pressure_hpa: int | None = None  # QNH


_MPS_PER_UNIT = {"KT": Fraction(1852, 3600), "MPS": Fraction(1), "KMH": Fraction(1000, 3600)}
_HPA_PER_HUNDREDTH_INCH = Fraction(3386389, 10_000_000)  # 1 inHg = 33.86389 hPa
_REPORT_WORDS = {"METAR", "SPECI", "COR"}
# What follows these describes the coming hours or is free text, not the observation: the
# remarks, and every way a trend starts, its time groups (FM0030, TL1200, AT1830) included,
# since a trend may start with one of them alone.
_OBSERVATION_END = re.compile(r"RMK|NOSIG|BECMG|TEMPO|INTER|PROB[34]0|(?:FM|TL|AT)\d{4}")
_Fields = dict[str, Any]  # of Metar, as far as the groups read so far give them
_Reader = Callable[[re.Match[str], _Fields], None]
_STATION = re.compile(r"[A-Z][A-Z0-9]{3}")
_TIME = re.compile(r"(0[1-9]|[12]\d|3[01])([01]\d|2[0-3])([0-5]\d)Z")


def speed_in_mps(value: int, unit: str) -> Fraction:
    """A wind speed of a report in metres per second, exactly."""
    return value * _MPS_PER_UNIT[unit]


def _number(text: str | None) -> int | None:
    return int(text) if text and text.isdigit() else None


def _speed(text: str | None) -> int | None:
    # "P99" (KT) or "P49" (MPS): more than the group can hold; the station's highest value is
    # the least the wind did, and so what is shown.
    return _number(text and text.removeprefix("P"))


def _wind(match: re.Match[str], fields: _Fields) -> None:
    direction, speed, gust, unit = match.groups()
    fields.update(wind_direction=_number(direction), wind_variable=direction == "VRB",
                  wind_speed=_speed(speed), gust=_speed(gust), wind_unit=unit)


def _variable_range(match: re.Match[str], fields: _Fields) -> None:
    fields["variable_range"] = (int(match[1]), int(match[2]))


def _celsius(text: str) -> int | None:
    # "M00" is a temperature just below zero: the sign goes, the value is 0.
    return int(text.replace("M", "-")) if re.fullmatch(r"M?\d\d", text) else None


def _temperatures(match: re.Match[str], fields: _Fields) -> None:
    fields.update(temperature=_celsius(match[1]), dewpoint=_celsius(match[2]))


# A layer may name its cloud after the height (CB, TCU, SC, AC ...; "///" when an automatic
# station could not tell), and some stations write several layers in one group, so the letters
# stop where the next layer's cover starts: SCT120BKN180.
_CLOUD_LAYER = re.compile(r"(FEW|SCT|BKN|OVC)(\d{3}|///)(///|(?:(?!FEW|SCT|BKN|OVC)[A-Z])*)")


def _clouds(match: re.Match[str], fields: _Fields) -> None:
    for layer in _CLOUD_LAYER.finditer(match[0]):
        cover, height, kind = layer.groups()
        fields["clouds"] += (CloudLayer(cover, None if height == "///" else int(height) * 100,
                                        kind if kind in ("CB", "TCU") else None),)


def _set(**values: Any) -> _Reader:
    return lambda match, fields: fields.update(values)


def _clear_sky(match: re.Match[str], fields: _Fields) -> None:
    fields["clear_sky"] = match[0]


def _qnh(match: re.Match[str], fields: _Fields) -> None:
    fields["pressure_hpa"] = int(match[1])


def _altimeter(match: re.Match[str], fields: _Fields) -> None:
    hpa = int(match[1]) * _HPA_PER_HUNDREDTH_INCH
    fields["pressure_hpa"] = int(hpa + Fraction(1, 2))


_GROUPS: tuple[tuple[re.Pattern[str], _Reader], ...] = (
    (re.compile(r"AUTO"), _set(auto=True)),
    (re.compile(r"NIL"), _set(nil=True)),
    (re.compile(r"(\d{3}|VRB|///)(P?\d{2,3}|//)(?:G(P?\d{2,3}))?(KT|MPS|KMH)"), _wind),
    (re.compile(r"(\d{3})V(\d{3})"), _variable_range),
    (re.compile(f"(?:{_CLOUD_LAYER.pattern})+"), _clouds),
    (re.compile(r"VV(\d{3}|///)"), _set(vertical_visibility=True)),
    (re.compile(r"CAVOK|NSC|NCD|SKC|CLR"), _clear_sky),
    # Either part may be missing: "10///", "/////", "M/".
    (re.compile(r"(M?(?:\d\d|//)?)/(M?(?:\d\d|//)?)"), _temperatures),
    (re.compile(r"Q(\d{4})"), _qnh),
    (re.compile(r"A(\d{4})"), _altimeter),
)


def decode(report: str) -> Metar:
    """The observation of one report line; raises MetarError when the line is no report."""
    groups = report.partition("=")[0].split()
    while groups and groups[0] in _REPORT_WORDS:
        groups.pop(0)
    station, moment = (groups + ["", ""])[:2]
    if not _STATION.fullmatch(station):
        raise MetarError(f"no station at the start of {report!r}")
    clock = _TIME.fullmatch(moment)
    if clock is None:
        raise MetarError(f"no time group after the station in {report!r}")
    fields: _Fields = {"clouds": ()}
    for group in groups[2:]:
        if _OBSERVATION_END.fullmatch(group):
            break
        for pattern, read in _GROUPS:
            match = pattern.fullmatch(group)
            if match:
                read(match, fields)
                break
    day, hour, minute = map(int, clock.groups())
    return Metar(station, day, hour, minute, **fields)
