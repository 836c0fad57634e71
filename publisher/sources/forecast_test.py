"""Tomorrow's forecast of all places in one request to the Open-Meteo API, its rounding, the
answers it cannot use, and the Czech sentence, against the fake upstream."""

from __future__ import annotations

import json
from urllib.parse import parse_qs

import pytest

from publisher.fake_upstream import FORECAST, FORECAST_PATH, FakeUpstream
from publisher.sources.forecast import fetch_forecasts, sentence
from publisher.http_fetch import USER_AGENT, Limits, UpstreamError
from publisher.model import Forecast

PRAHA = (50.1008, 14.2632)
BRNO = (49.1513, 16.6944)
OSTRAVA = (49.6963, 18.1111)
LIMITS = Limits(timeout=0.5, max_size=64 * 1024)
# The codes the API documents: WMO 4677 as far as a forecast model predicts it.
DOCUMENTED_CODES = (0, 1, 2, 3, 45, 48, 51, 53, 55, 56, 57, 61, 63, 65, 66, 67, 71, 73, 75, 77,
                    80, 81, 82, 85, 86, 95, 96, 99)


@pytest.fixture
def upstream():
    with FakeUpstream() as fake:
        yield fake


def test_one_request_for_all_places_gives_tomorrow_of_each_in_order(upstream):
    upstream.forecasts[PRAHA] = [(0, -5.0, 1.0), (2, 2.0, 8.0), (3, 4.0, 6.0)]
    upstream.forecasts[OSTRAVA] = [(61, 3.0, 9.0), (71, -3.4, 0.4)]

    found = fetch_forecasts(upstream.forecast_url, [PRAHA, BRNO, OSTRAVA], LIMITS)

    assert found == [Forecast(2, low=2, high=8), None, Forecast(71, low=-3, high=0)]
    [(path, query, agent)] = upstream.requests
    assert (path, agent) == (FORECAST_PATH, USER_AGENT)
    assert parse_qs(query) == {
        "latitude": ["50.1008,49.1513,49.6963"], "longitude": ["14.2632,16.6944,18.1111"],
        "daily": ["weather_code,temperature_2m_max,temperature_2m_min"],
        "timezone": ["Europe/Prague"], "forecast_days": ["2"]}


def test_one_place_is_answered_by_a_single_object(upstream):
    upstream.forecasts[BRNO] = [(0, 0.0, 0.0), (45, -1.0, 4.0)]

    assert fetch_forecasts(upstream.forecast_url, [BRNO], LIMITS) == [Forecast(45, -1, 4)]


@pytest.mark.parametrize("value, whole", [(2.5, 3), (-0.5, 0), (-2.5, -2), (0.5, 1), (-1.5, -1),
                                          (2.4999, 2), (-0.51, -1), (-0.49, 0), (29.5, 30),
                                          (7, 7), (0.49999999999999994, 0), (60, 60),
                                          (-90, -90)])
def test_temperatures_are_rounded_half_up(upstream, value, whole):
    upstream.forecasts[PRAHA] = [(0, 0, 0), (1, value, value)]

    [tomorrow] = fetch_forecasts(upstream.forecast_url, [PRAHA], LIMITS)

    assert (tomorrow.low, tomorrow.high) == (whole, whole)
    assert sentence(tomorrow) == f"Zítra skoro jasno, teploty {whole} až {whole} °C."


@pytest.mark.parametrize("tomorrow", [[(None, 1.0, 5.0)], [(3, None, 5.0)], [(3, 1.0, None)],
                                      []])
def test_a_place_without_values_for_tomorrow_has_no_forecast(upstream, tomorrow):
    upstream.forecasts[PRAHA] = [(0, 1.0, 5.0), *tomorrow]
    upstream.forecasts[BRNO] = [(0, 1.0, 5.0), (3, 1.0, 5.0)]

    assert fetch_forecasts(upstream.forecast_url, [PRAHA, BRNO], LIMITS) == \
        [None, Forecast(3, 1, 5)]


def daily(**series: list) -> bytes:
    values = {"time": ["2026-12-17", "2026-12-18"], "weather_code": [3, 2],
              "temperature_2m_max": [6.1, 8.0], "temperature_2m_min": [1.0, 2.0], **series}
    return json.dumps({"latitude": 50.1, "longitude": 14.26, "daily": values}).encode()


UNUSABLE = {
    "html": b"<!DOCTYPE html>\n<html><body><h1>Bad Gateway</h1></body></html>\n",
    "truncated": daily()[:60],
    "binary": bytes(range(256)),
    "error object": b'{"error": true, "reason": "Latitude must be in range of -90 to 90"}',
    "two places for one": b"[" + daily() + b"," + daily() + b"]",
    "no minimum": daily().replace(b"temperature_2m_min", b"apparent_temperature_min"),
}


@pytest.mark.parametrize("body", UNUSABLE.values(), ids=UNUSABLE.keys())
def test_an_answer_not_shaped_as_documented_is_an_upstream_error(upstream, body):
    upstream.garbled.add(FORECAST)
    upstream.garbage = body

    with pytest.raises(UpstreamError, match="není předpověď"):
        fetch_forecasts(upstream.forecast_url, [PRAHA], LIMITS)


def with_praha_tomorrow(series: str, literal: bytes) -> bytes:
    """An answer for PRAHA and BRNO in which PRAHA's value of the series for tomorrow is written
    as given, beyond what the fake's floats can say."""
    praha = daily(**{series: [0, "?"]}).replace(b'"?"', literal)
    return b"[" + praha + b"," + daily() + b"]"


IMPLAUSIBLE = [  # (series, tomorrow's value as written, the value as the log shows it)
    ("temperature_2m_max", b"1e5000", "1e+5000"),
    ("temperature_2m_max", b"1e1000000", "1e+1000000"),
    ("temperature_2m_max", b"1e7", "1e+7"),
    ("temperature_2m_max", b"1" + b"0" * 5000, "1.00000000000e+5000"),  # past int()'s digits
    ("temperature_2m_max", b"60.1", "60.1"),
    ("temperature_2m_min", b"-90.5", "-90.5"),
    ("temperature_2m_max", b"NaN", "nan"),
    ("temperature_2m_min", b"-Infinity", "-inf"),
    ("temperature_2m_max", b'"8"', "'8'"),
    ("temperature_2m_max", b"true", "True"),
    ("weather_code", b"4", "4"),  # WMO 4677 has it, the forecast never gives it
    ("weather_code", b"2.5", "2.5"),
    ("weather_code", b"-1", "-1"),
    ("weather_code", b"1e5000", "1e+5000"),
]


@pytest.mark.parametrize("series, literal, shown", IMPLAUSIBLE,
                         ids=[f"{series} {shown}" for series, _, shown in IMPLAUSIBLE])
def test_a_value_no_weather_has_leaves_only_its_place_without_forecast(upstream, caplog, series,
                                                                      literal, shown):
    upstream.garbled.add(FORECAST)
    upstream.garbage = with_praha_tomorrow(series, literal)

    found = fetch_forecasts(upstream.forecast_url, [PRAHA, BRNO], LIMITS)

    assert found == [None, Forecast(2, 2, 8)]
    [logged] = caplog.messages
    assert "50.1008,14.2632" in logged and series in logged and shown in logged


def test_series_that_end_today_give_no_forecast(upstream):
    upstream.garbled.add(FORECAST)
    upstream.garbage = daily(time=["2026-12-17"], weather_code=[3], temperature_2m_max=[6.1],
                             temperature_2m_min=[1.0])

    assert fetch_forecasts(upstream.forecast_url, [PRAHA], LIMITS) == [None]


@pytest.mark.parametrize("fault, reason", [("failing", "HTTP 500"), ("silent", "bez odpovědi")])
def test_an_api_that_fails_is_an_upstream_error(upstream, fault, reason):
    getattr(upstream, fault).add(FORECAST)

    with pytest.raises(UpstreamError, match=reason):
        fetch_forecasts(upstream.forecast_url, [PRAHA, BRNO], LIMITS)


@pytest.mark.parametrize("forecast, text", [
    (Forecast(2, 2, 8), "Zítra polojasno, teploty 2 až 8 °C."),
    (Forecast(0, -7, -1), "Zítra jasno, teploty -7 až -1 °C."),
    (Forecast(48, -3, 1), "Zítra mlha s námrazou, teploty -3 až 1 °C."),
    (Forecast(56, -2, 0), "Zítra slabé mrznoucí mrholení, teploty -2 až 0 °C."),
    (Forecast(65, 9, 14), "Zítra silný déšť, teploty 9 až 14 °C."),
    (Forecast(77, -6, -2), "Zítra sněhová zrna, teploty -6 až -2 °C."),
    (Forecast(86, -4, 0), "Zítra silné sněhové přeháňky, teploty -4 až 0 °C."),
    (Forecast(96, 15, 27), "Zítra bouřky s kroupami, teploty 15 až 27 °C."),
    (Forecast(4, 1, 3), "Zítra počasí neurčeno, teploty 1 až 3 °C."),
    (Forecast(100, 1, 3), "Zítra počasí neurčeno, teploty 1 až 3 °C."),
])
def test_sentence(forecast, text):
    assert sentence(forecast) == text


def test_every_documented_code_has_a_lower_case_phrase_of_its_own():
    phrases = [sentence(Forecast(code, 0, 1)).removeprefix("Zítra ").split(",")[0]
               for code in DOCUMENTED_CODES]

    assert "počasí neurčeno" not in phrases
    assert len(set(phrases)) == len(DOCUMENTED_CODES)
    assert all(phrase == phrase.lower() for phrase in phrases)
