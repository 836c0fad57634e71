"""The observation a station's record shows, merged from its sources' latest ones."""

from __future__ import annotations

from fractions import Fraction

import pytest

from publisher.merged import merged
from publisher.model import Observation
from publisher.readings import STALE_AFTER

NOW = 1791709620
MINUTE = 60


def seen(minutes_ago: int, **values) -> Observation:
    nothing = dict(wind_direction=None, wind_speed=None, gust=None, cloudiness="Neznámá",
                   temperature=None, humidity=None, pressure=None)
    return Observation(time=NOW - minutes_ago * MINUTE, **{**nothing, **values})


METAR_WIND = dict(wind_direction=240, wind_speed=Fraction(6), gust=Fraction(12))
CHMI_WIND = dict(wind_direction=200, wind_speed=Fraction("3.4"), gust=None)


@pytest.mark.parametrize("observations, expected", [
    # The newer METAR's wind, gust and all, with the older institute's temperature that the
    # METAR lacks: timed by the METAR, the newest used.
    ([seen(5, **METAR_WIND, cloudiness="Polojasno"),
      seen(15, **CHMI_WIND, temperature=12, humidity=78, pressure=1022)],
     seen(5, **METAR_WIND, cloudiness="Polojasno", temperature=12, humidity=78,
          pressure=1022)),
    # Both have everything: the newer wins every value, never a gust of the other's moment.
    ([seen(30, **METAR_WIND, cloudiness="Oblačno", temperature=5, humidity=60, pressure=1013),
      seen(10, **CHMI_WIND, temperature=7, humidity=70, pressure=1015)],
     seen(10, **CHMI_WIND, cloudiness="Oblačno", temperature=7, humidity=70, pressure=1015)),
    # A stale source gives nothing, however much it has: the fresh one's values alone.
    ([seen(STALE_AFTER // MINUTE + 1, **METAR_WIND, cloudiness="Jasno", temperature=5,
           pressure=1013),
      seen(20, temperature=7, humidity=70)],
     seen(20, temperature=7, humidity=70)),
    # Calm is a wind: the newer calm is not filled with an older wind's direction.
    ([seen(40, **METAR_WIND), seen(10, wind_speed=Fraction(0), gust=Fraction(0))],
     seen(10, wind_speed=Fraction(0), gust=Fraction(0))),
    # Values the newest lacks come from the older fresh one, timed by the newest used.
    ([seen(10, temperature=7), seen(50, **METAR_WIND, temperature=5, pressure=1013)],
     seen(10, **METAR_WIND, temperature=7, pressure=1013)),
    # All stale: the newest as it is, which the record shows as stale from its time.
    ([seen(300, temperature=5), seen(200, temperature=6)], seen(200, temperature=6)),
    ([], None),
], ids=["newer wind, older temperature", "newer wins all", "stale source", "newer calm",
        "missing in the newer", "all stale", "none"])
def test_each_value_comes_from_the_newest_fresh_observation_that_has_it(observations, expected):
    assert merged(observations, NOW) == expected
    assert merged(reversed(observations), NOW) == expected
