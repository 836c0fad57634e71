"""Our METAR decoder against Geo::METAR (Debian's libgeo-metar-perl), field by field, on every
report of the decoder's own table. Both sides are brought to the same form: speeds in m/s,
clouds as (cover, height, type), a clear sky in Geo::METAR's words. Geo::METAR does not read a
few groups; LEFT_OUT names them with the fields left out of the comparison where they occur.
"""

from __future__ import annotations

import re
import shutil
import subprocess
from pathlib import Path

import pytest

from publisher.metar import MetarError, decode, speed_in_mps
from publisher.metar_test import REPORTS

ORACLE = Path(__file__).with_name("metar_oracle.pl")
WIND = ("wind_direction", "wind_variable", "calm", "wind_speed", "gust", "variable_range")
LEFT_OUT = {
    "KMH": (WIND, "Geo::METAR does not understand wind speeds in km/h"),
    "///TCU": (("sky",), "Geo::METAR drops a layer of unknown height when a cloud type follows"),
    "321430Z": (("report",), "Geo::METAR takes any two digits for the day, 32 too"),
}
# Geo::METAR lists a clear sky among the layers, in words, and words CAVOK, SKC and CLR alike.
CLEAR_SKY_WORDS = {"CAVOK": "Sky Clear", "SKC": "Sky Clear", "CLR": "Sky Clear",
                   "NSC": "No significant clouds", "NCD": "No cloud detected"}
COVERS = {"Few": "FEW", "Scattered": "SCT", "Broken": "BKN", "Solid Overcast": "OVC"}
KINDS = {"Cumulonimbus": "CB", "Towering Cumulus": "TCU"}
LAYER_WORDS = re.compile(rf"({'|'.join(COVERS)})(?: ({'|'.join(KINDS)}))?(?: at (\d+)ft)?")

Fields = dict[str, object]


def _mps(value: int | None, unit: str) -> float | None:
    return None if value is None else round(float(speed_in_mps(value, unit)), 3)


def ours(report: str) -> Fields:
    try:
        metar = decode(report)
    except MetarError:
        return {"report": False}
    clear_sky = (CLEAR_SKY_WORDS[metar.clear_sky],) if metar.clear_sky else ()
    return {
        "report": True, "station": metar.station, "day": metar.day,
        "time": (metar.hour, metar.minute), "auto": metar.auto,
        "wind_direction": metar.wind_direction, "wind_variable": metar.wind_variable,
        "calm": metar.wind_speed == 0, "wind_speed": _mps(metar.wind_speed, metar.wind_unit),
        "gust": _mps(metar.gust, metar.wind_unit), "variable_range": metar.variable_range,
        "temperature": metar.temperature, "dewpoint": metar.dewpoint,
        "sky": tuple((layer.cover, layer.height_ft, layer.kind) for layer in metar.clouds)
        + clear_sky,
        "pressure_hpa": metar.pressure_hpa,
    }


def _whole(text: str) -> int | None:
    return int(text) if re.fullmatch(r"-?\d+", text) else None


def _sky_item(words: str) -> tuple[str, int | None, str | None] | str:
    layer = LAYER_WORDS.fullmatch(words)
    if layer is None:
        return words
    cover, kind, height = layer.groups()
    return COVERS[cover], _whole(height or ""), KINDS.get(kind)


def theirs(values: dict[str, str]) -> Fields:
    if not (values["SITE"] and values["DATE"]):
        return {"report": False}
    hour, minute = values["TIME"].removesuffix(" UTC").split(":")
    speed, gust, pressure = (values[name] for name in ("WIND_MS", "WIND_GUST_MS", "ALT_HP"))
    return {
        "report": True, "station": values["SITE"], "day": int(values["DATE"]),
        "time": (int(hour), int(minute)), "auto": values["MOD"] == "AUTO",
        "wind_direction": _whole(values["WIND_DIR_DEG"]),
        "wind_variable": values["WIND_DIR_DEG"] == "Variable",
        "calm": values["WIND_DIR_ENG"] == "Calm",
        "wind_speed": round(float(speed), 3) if speed else None,
        "gust": round(float(gust), 3) if gust else None,
        "variable_range": (int(values["WIND_VAR_1"]), int(values["WIND_VAR_2"]))
        if values["WIND_VAR_1"] else None,
        "temperature": _whole(values["TEMP_C"]), "dewpoint": _whole(values["DEW_C"]),
        "sky": tuple(_sky_item(words) for words in values["SKY"].split(";") if words),
        # Geo::METAR converts inches of mercury without rounding.
        "pressure_hpa": int(float(pressure) + 0.5) if pressure else None,
    }


@pytest.fixture(scope="module")
def geo_metar() -> dict[str, Fields]:
    perl = shutil.which("perl")
    if perl is None:
        pytest.skip("perl is not installed: run scripts/install-deps.sh")
    if subprocess.run([perl, "-MGeo::METAR", "-e", ""], capture_output=True).returncode:
        pytest.skip("Geo::METAR (libgeo-metar-perl) is not installed: run scripts/install-deps.sh")
    reports = [report for report, _ in REPORTS]
    result = subprocess.run([perl, str(ORACLE)], input="".join(r + "\n" for r in reports),
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    assert len(lines) == len(reports)
    return {report: theirs(dict(pair.split("=", 1) for pair in line.split("\t")))
            for report, line in zip(reports, lines)}


def left_out(report: str) -> set[str]:
    return {field for group, (fields, _) in LEFT_OUT.items() if group in report
            for field in fields}


@pytest.mark.parametrize("report", [report for report, _ in REPORTS],
                         ids=[report or "empty line" for report, _ in REPORTS])
def test_decodes_as_geo_metar_does(geo_metar, report):
    expected, actual = geo_metar[report], ours(report)
    compared = (expected.keys() & actual.keys()) - left_out(report)
    differences = [f"{field}: Geo::METAR {expected[field]!r}, ours {actual[field]!r}"
                   for field in sorted(compared) if expected[field] != actual[field]]
    assert not differences, "\n".join(differences)


@pytest.mark.parametrize("group", LEFT_OUT)
def test_left_out_groups_do_differ(geo_metar, group):
    fields, reason = LEFT_OUT[group]
    reports = [report for report in geo_metar if group in report]
    assert reports, f"no report of the table has {group}"
    assert any(geo_metar[report].get(field) != ours(report).get(field)
               for report in reports for field in fields), reason
