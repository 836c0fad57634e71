"""Tomorrow's weather at each station from the Open-Meteo forecast API, all places in one request,
at most hourly for a station, and the Czech sentence the monitor shows for it."""

from __future__ import annotations

import json
import logging
import math
import reprlib
from decimal import Decimal

from publisher.http_fetch import Limits, UpstreamError, excerpt, fetch, with_query
from publisher.model import Forecast, Station
from publisher.sources.source import News, Question

EVERY = 3600  # seconds; the forecast for tomorrow changes a few times a day
DAILY = ("weather_code", "temperature_2m_max", "temperature_2m_min")
# °C a forecast can give: a little beyond the coldest and the hottest air ever measured.
LOWEST, HIGHEST = -90, 60
TIMEZONE = "Europe/Prague"  # the days of the answer are the monitor's days
TOMORROW = 1  # the daily series start with today
UNKNOWN_WEATHER = "počasí neurčeno"
# The WMO weather codes the forecast API documents, as they follow "Zítra ".
WEATHER = {
    0: "jasno", 1: "skoro jasno", 2: "polojasno", 3: "zataženo",
    45: "mlha", 48: "mlha s námrazou",
    51: "slabé mrholení", 53: "mírné mrholení", 55: "silné mrholení",
    56: "slabé mrznoucí mrholení", 57: "silné mrznoucí mrholení",
    61: "slabý déšť", 63: "mírný déšť", 65: "silný déšť",
    66: "slabý mrznoucí déšť", 67: "silný mrznoucí déšť",
    71: "slabé sněžení", 73: "mírné sněžení", 75: "silné sněžení", 77: "sněhová zrna",
    80: "slabé přeháňky", 81: "mírné přeháňky", 82: "prudké přeháňky",
    85: "slabé sněhové přeháňky", 86: "silné sněhové přeháňky",
    95: "bouřky", 96: "bouřky s kroupami", 99: "bouřky se silnými kroupami",
}
log = logging.getLogger("publisher")


class _Garbled(ValueError):
    """The answer is not shaped as the API documents it."""


class _Implausible(ValueError):
    """A place's value is no weather: that place goes without a forecast, the others keep
    theirs."""


def whole_degrees(value: Decimal | int) -> int:
    """Rounded half up, towards plus infinity: 2.5 → 3, -0.5 → 0, -2.5 → -2. The value is the
    decimal text of the answer, so no binary fraction tips a half either way."""
    return math.floor(Decimal(value) + Decimal("0.5"))


def _shown(value: object) -> str:
    """A value of the answer for the log, short however it was written."""
    return f"{value:.12g}" if isinstance(value, Decimal) else reprlib.repr(value)


def _series(place: object, name: str) -> list:
    daily = place.get("daily") if isinstance(place, dict) else None
    series = daily.get(name) if isinstance(daily, dict) else None
    if not isinstance(series, list):
        raise _Garbled(f"no daily {name}")
    return series


def _value(place: object, name: str) -> Decimal | None:
    series = _series(place, name)
    value = series[TOMORROW] if TOMORROW < len(series) else None
    if value is not None and not isinstance(value, Decimal):
        raise _Implausible(f"{name} není číslo: {_shown(value)}")
    return value


def _temperature(place: object, name: str) -> Decimal | None:
    # Checked before any arithmetic: 1e1000000 overflows a decimal sum, and 1e5000 rounds to
    # an integer too long to print.
    value = _value(place, name)
    if value is not None and not LOWEST <= value <= HIGHEST:
        raise _Implausible(f"{name} je {_shown(value)} °C, mimo {LOWEST} až {HIGHEST} °C")
    return value


def _weather_code(place: object) -> Decimal | None:
    value = _value(place, "weather_code")
    if value is not None and value not in WEATHER:
        raise _Implausible(f"weather_code je {_shown(value)}, takový kód předpověď nepoužívá")
    return value


def _tomorrow(place: object) -> Forecast | None:
    code = _weather_code(place)
    high = _temperature(place, "temperature_2m_max")
    low = _temperature(place, "temperature_2m_min")
    if code is None or high is None or low is None:
        return None
    return Forecast(int(code), low=whole_degrees(low), high=whole_degrees(high))


def _usable_tomorrow(place: object, where: tuple[float, float]) -> Forecast | None:
    try:
        return _tomorrow(place)
    except _Implausible as error:
        log.error("Předpověď pro místo %s nelze použít: %s", _coordinates(list(where)), error)
        return None


def _coordinates(values: list[float]) -> str:
    return ",".join(f"{value:.4f}" for value in values)  # 4 decimals: about 10 m


def fetch_forecasts(forecast_url: str, places: list[tuple[float, float]],
                    limits: Limits) -> list[Forecast | None]:
    """Tomorrow at each (latitude, longitude), in the order given; None for a place the model
    has no values for, or one with a value no weather has (logged). An answer that is not the
    documented JSON raises UpstreamError as a whole, since which place each object belongs to
    is then unsure as well."""
    if not places:
        return []
    url = with_query(forecast_url, {
        "latitude": _coordinates([latitude for latitude, _ in places]),
        "longitude": _coordinates([longitude for _, longitude in places]),
        "daily": ",".join(DAILY), "timezone": TIMEZONE, "forecast_days": str(TOMORROW + 1)})
    body = fetch(url, limits)
    try:
        # Decimals keep the numbers as written, however long; NaN and Infinity stay floats and
        # are refused.
        answer = json.loads(body, parse_float=Decimal, parse_int=Decimal)
        # One place gets one object, several places a list of them in the order asked.
        answer = [answer] if isinstance(answer, dict) else answer
        if not isinstance(answer, list) or len(answer) != len(places):
            raise _Garbled(f"not a list of {len(places)} places")
        return [_usable_tomorrow(place, where) for place, where in zip(answer, places)]
    except (ValueError, RecursionError) as error:  # _Garbled and the JSON and UTF-8 errors
        raise UpstreamError(f"{url}: odpověď není předpověď ({error}): „{excerpt(body)}“") \
            from None


def sentence(forecast: Forecast) -> str:
    """The monitor's line about tomorrow, e.g. „Zítra polojasno, teploty 2 až 8 °C.“"""
    phrase = WEATHER.get(forecast.weather_code, UNKNOWN_WEATHER)
    return f"Zítra {phrase}, teploty {forecast.low} až {forecast.high} °C."


def _fetched(memory: object) -> dict[str, int]:
    """When each station's forecast last came, by the station's path, from the source's memory."""
    fetched = memory.get("fetched") if isinstance(memory, dict) else None
    if not isinstance(fetched, dict):
        return {}
    return {path: moment for path, moment in fetched.items()
            if isinstance(moment, int) and not isinstance(moment, bool)}


class ForecastSource:
    name = "forecast"
    missing = "Předpověď nepřišla, zůstává poslední známá"
    credit = "Předpověď: Open-Meteo (CC BY 4.0)"  # the API's licence asks for the attribution

    def __init__(self, url: str) -> None:
        self.url = url

    def serves(self, station: Station) -> bool:
        return True  # every station has a place

    def ask(self, question: Question) -> News:
        known = _fetched(question.memory)
        # A station that left the configuration leaves the memory too.
        fetched = {s.path: known[s.path] for s in question.stations if s.path in known}
        due = [station for station in question.stations
               if question.now - fetched.get(station.path, 0) >= EVERY]
        found = fetch_forecasts(self.url, [(s.latitude, s.longitude) for s in due],
                                question.limits)  # none due: no request
        news = News(memory={"fetched": fetched})
        for station, tomorrow in zip(due, found):
            if tomorrow is None:
                log.warning("%s: předpověď pro zítřek chybí", station.name)
                continue
            news.forecasts[station.path] = tomorrow
            fetched[station.path] = question.now
        return news
