"""The sources a configuration asks: the sample weather alone, or every real upstream. A new
upstream is one more module of this folder and one more line here."""

from __future__ import annotations

from publisher.config import Config
from publisher.sources.chmi import ChmiSource
from publisher.sources.forecast import ForecastSource
from publisher.sources.metar import MetarSource
from publisher.sources.source import Source
from publisher.sources.synthetic import SyntheticSource


def family(config: Config) -> list[Source]:
    if config.source == "synthetic":
        return [SyntheticSource()]
    return [
        MetarSource(config.metar_url, config.metar_fallback_url or None),
        ChmiSource(config.chmi_url),
        ForecastSource(config.forecast_url),
    ]
