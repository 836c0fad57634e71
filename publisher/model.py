"""What the publisher's parts hand each other: the stations of the configuration and what is
known of each at the moment of a run."""

from __future__ import annotations

from dataclasses import dataclass, field
from fractions import Fraction


@dataclass(frozen=True)
class Station:
    name: str  # the thermometer's name in the monitor's list and in its readings record
    icao: str  # the airport whose METAR reports it shows, "" for none
    path: str  # the readings file's path on every server, "/online/praha.php"
    latitude: float
    longitude: float
    wsi: str = ""  # the national institute's station whose observations it shows, "" for none

    @property
    def slug(self) -> str:
        """The station's own file name stem, for its pages and graph."""
        return self.path.rsplit("/", 1)[-1].partition(".")[0]


@dataclass(frozen=True)
class Page:
    """A forecast or webcam page of the monitor's page list."""
    name: str
    address: str  # may hold the time-stamp placeholder "§t"
    time_format: str = ""  # "", "U" or a date and time pattern
    webcam: bool = False


@dataclass(frozen=True)
class Forecast:
    """Tomorrow at one station: its weather code (WMO 4677 as Open-Meteo uses it) and range."""
    weather_code: int
    low: int  # whole °C
    high: int


@dataclass(frozen=True)
class Observation:
    """What a station reported at one moment, in the units of the readings record."""
    time: int  # seconds since 1970, UTC
    wind_direction: int | None  # whole degrees; None when variable, calm or not given
    wind_speed: Fraction | None  # m/s
    gust: Fraction | None  # m/s, when the report gives gusts
    cloudiness: str  # "Jasno", "Polojasno", ... "Neznámá"
    temperature: int | None  # whole °C
    humidity: int | None = None  # %, from temperature and dew point
    pressure: int | None = None  # hPa


@dataclass
class StationState:
    """What the publisher keeps of a station between runs."""
    # Each source's latest observation by the source's name: one source's late report never
    # hides another's newer one.
    observations: dict[str, Observation] = field(default_factory=dict)
    forecast: Forecast | None = None
    forecast_fetched: int = 0  # when the forecast was last asked for, seconds since 1970
    history: list[tuple[int, int]] = field(default_factory=list)  # (time, °C), last 24 hours
