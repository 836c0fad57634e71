"""The state between runs: each source's latest observation of a station kept apart, and a state
saved before the sources were kept apart read as METAR's."""

from __future__ import annotations

import json
from fractions import Fraction

from publisher import state
from publisher.merged_test import METAR_WIND, seen
from publisher.model import StationState


def test_a_late_report_of_one_source_never_hides_a_newer_one_of_another():
    item = StationState()
    state.remember(item, "chmi", seen(10, temperature=7))
    state.remember(item, "metar", seen(5, **METAR_WIND))
    state.remember(item, "metar", seen(40, **METAR_WIND, temperature=5))  # late

    assert item.observations == {"chmi": seen(10, temperature=7), "metar": seen(5, **METAR_WIND)}
    state.add_to_history(item)
    assert item.history == [(seen(10).time, 7)]


def test_each_source_s_observation_and_memory_come_back_as_saved(tmp_path):
    saved = state.State({}, {}, memories={"forecast": {"fetched": {"/online/praha.php": 1}}})
    saved.station("/online/praha.php").observations = {
        "metar": seen(5, **METAR_WIND), "chmi": seen(10, temperature=7)}
    state.save(tmp_path, saved)

    assert state.load(tmp_path) == saved


def test_a_state_saved_with_one_observation_a_station_reads_it_as_metar_s(tmp_path):
    old = {"stations": {
        "/online/praha.php": {"observation": {
            "time": 100, "wind_direction": 240, "wind_speed": "31/5", "gust": None,
            "cloudiness": "Jasno", "temperature": 5, "humidity": 60, "pressure": 1013},
            "forecast": None, "forecast_fetched": 0, "history": [[100, 5]]},
        "/online/brno.php": {"observation": None, "forecast": None, "forecast_fetched": 0,
                             "history": []}},
        "definition_dates": {}}
    (tmp_path / state.FILE_NAME).write_text(json.dumps(old), encoding="utf-8")

    loaded = state.load(tmp_path)

    [(source, praha)] = loaded.stations["/online/praha.php"].observations.items()
    assert (source, praha.time, praha.wind_speed) == ("metar", 100, Fraction("6.2"))
    assert loaded.stations["/online/brno.php"].observations == {}
    assert loaded.memories == {}
