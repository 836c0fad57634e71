"""One observation of a station from what each of its sources said last: every value from the
newest fresh observation that has it, so that a source reporting less often, or late, never hides
a newer value of another, and a value one source lacks comes from another."""

from __future__ import annotations

from collections.abc import Iterable

from publisher.model import Observation
from publisher.readings import STALE_AFTER, UNKNOWN_CLOUDINESS

# The values taken one by one; the wind's direction, speed and gust go together, as one moment's.
SINGLE_VALUES = ("temperature", "humidity", "pressure")


def _carrier(fresh: list[Observation], has) -> Observation | None:
    """The newest of the fresh observations (newest first) for which `has` holds."""
    return next((seen for seen in fresh if has(seen)), None)


def newest_temperature(observations: Iterable[Observation]) -> Observation | None:
    """The newest observation with a temperature, fresh or not: the day's graph takes each
    temperature at the moment it was measured."""
    return max((seen for seen in observations if seen.temperature is not None),
               key=lambda seen: seen.time, default=None)


def merged(observations: Iterable[Observation], now: int) -> Observation | None:
    """The station's observation at `now`, timed by the newest of the observations it takes a
    value from. With none fresh, the newest of all, which the record shows as stale; None without
    any."""
    every = sorted(observations, key=lambda seen: seen.time, reverse=True)
    fresh = [seen for seen in every if now - seen.time <= STALE_AFTER]
    if not fresh:
        return every[0] if every else None
    wind = _carrier(fresh, lambda seen: seen.wind_speed is not None)
    sky = _carrier(fresh, lambda seen: seen.cloudiness != UNKNOWN_CLOUDINESS)
    singles = {name: _carrier(fresh, lambda seen, name=name: getattr(seen, name) is not None)
               for name in SINGLE_VALUES}
    used = [seen for seen in (wind, sky, *singles.values()) if seen is not None]
    return Observation(
        time=max((seen.time for seen in used), default=fresh[0].time),
        wind_direction=wind.wind_direction if wind else None,
        wind_speed=wind.wind_speed if wind else None,
        gust=wind.gust if wind else None,
        cloudiness=sky.cloudiness if sky else UNKNOWN_CLOUDINESS,
        **{name: getattr(seen, name) if seen else None for name, seen in singles.items()})
