"""What a station's day file of the national institute says last: the newest moment at which the
station has usable values of the elements the readings record takes, and its values at that
moment, no other. Each value is checked on its own: one unparsable or out of its range is left
out (logged), the rest stays."""

from __future__ import annotations

import logging
from dataclasses import dataclass

from publisher.sources.chmi_files import HOURLY, TEN_MINUTES, UNUSABLE_QUALITY, moment, number, \
    table

SEA_LEVEL_PRESSURE = "PPPP"  # hPa; the hourly element of the professional stations
CLOUD_COVER = "N"  # eighths of the sky, 9 when it cannot be seen (fog, snowfall)
VARIABLE = "V"  # the flag of a wind direction that varies
FUTURE = 600  # seconds a value's time may lie ahead of the run's clock
PROBLEMS_SHOWN = 5  # of a file's values left out, those the log names; a garbled file has many
log = logging.getLogger("publisher")


@dataclass(frozen=True)
class Check:
    label: str  # as the log names the value
    low: float
    high: float
    whole: bool = False


CHECKS = {
    TEN_MINUTES: {"T": Check("teplota", -60, 60), "H": Check("vlhkost", 0, 100),
                  "F": Check("rychlost větru", 0, 100), "D": Check("směr větru", 0, 360),
                  "Fmax": Check("náraz větru", 0, 100),
                  # At the country's highest station it is some 830 hPa.
                  "P": Check("tlak na stanici", 500, 1100)},
    HOURLY: {SEA_LEVEL_PRESSURE: Check("tlak přepočtený na hladinu moře", 850, 1100),
             CLOUD_COVER: Check("oblačnost", 0, 9, whole=True)},
}


@dataclass(frozen=True)
class Moment:
    time: int  # seconds since 1970, UTC
    values: dict[str, float]  # by element

    def to_json(self) -> dict:
        return {"time": self.time, "values": self.values}

    @staticmethod
    def from_json(value: object) -> Moment | None:
        """A moment the source kept, or None for anything that is not one."""
        if not isinstance(value, dict) or not isinstance(value.get("time"), int) \
                or not isinstance(value.get("values"), dict):
            return None
        values = {element: number(v) for element, v in value["values"].items()}
        return Moment(value["time"], {e: v for e, v in values.items() if v is not None})


def _read(row: dict[str, object], check: Check, now: int) -> tuple[int, float] | str:
    """A row's time and value, or why they cannot be used."""
    when, value = moment(row.get("DT")), number(row.get("VAL"))
    if when is None or when > now + FUTURE:
        return f"{check.label}: čas „{row.get('DT')}“"
    if value is None:
        return f"{check.label} „{row.get('VAL')}“ není číslo"
    if not check.low <= value <= check.high or check.whole and not value.is_integer():
        return f"{check.label} {value:g} mimo rozsah {check.low:g} až {check.high:g}"
    return when, value


def newest(body: bytes, wsi: str, kind: str, now: int, name: str) -> Moment | None:
    """The newest moment of the station's usable values in its day file of `kind`, None when it
    has none. BadFile when the file is no table of the institute."""
    found = table(body)
    checks = CHECKS[kind]
    usable: list[tuple[int, str, float]] = []
    problems = ["řádek neodpovídá hlavičce"] * found.skipped
    for row in found.rows:
        element = row.get("ELEMENT")
        check = checks.get(element) if isinstance(element, str) else None
        if check is None or row.get("STATION") != wsi or row.get("VAL") == "" \
                or number(row.get("QUALITY")) in UNUSABLE_QUALITY:
            continue
        read = _read(row, check, now)
        if isinstance(read, str):
            problems.append(read)
        elif not (element == "D" and row.get("FLAG") == VARIABLE):  # no direction, as METAR's VRB
            usable.append((read[0], element, read[1]))
    if problems:
        log.warning("%s: vynechané hodnoty (%d): %s%s", name, len(problems),
                    "; ".join(problems[:PROBLEMS_SHOWN]),
                    " …" if len(problems) > PROBLEMS_SHOWN else "")
    if not usable:
        return None
    time = max(when for when, _, _ in usable)
    return Moment(time, {element: value for when, element, value in usable if when == time})
