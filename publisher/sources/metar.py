"""METAR observations as a source of the gathering, for the stations with an ICAO code: the
latest report of each (`metar_reports.py`) decoded into the readings' observation."""

from __future__ import annotations

import logging

from publisher import readings
from publisher.metar import decode
from publisher.model import Station
from publisher.sources.metar_reports import fetch_reports
from publisher.sources.source import News, Question

log = logging.getLogger("publisher")


class MetarSource:
    name = "metar"
    missing = "Zprávy METAR nepřišly, zůstávají poslední známé"
    credit = "Zdroj dat: METAR (NOAA Aviation Weather Center)"

    def __init__(self, url: str, fallback_url: str | None) -> None:
        self.url, self.fallback_url = url, fallback_url

    def serves(self, station: Station) -> bool:
        return bool(station.icao)

    def ask(self, question: Question) -> News:
        reports = fetch_reports(self.url, sorted({s.icao for s in question.stations}),
                                self.fallback_url, question.limits)
        news = News()
        for station in question.stations:
            report = reports.get(station.icao)
            if report is None:
                log.warning("%s (%s): zpráva METAR chybí", station.name, station.icao)
                continue
            try:
                metar = decode(report)
                seen = readings.observation(metar, question.now)
            except Exception as error:  # one station's report, however it fails, never stops
                log.error("%s: zprávu METAR „%s“ nelze přečíst: %s", station.name, report, error)
                continue
            if metar.nil:
                # The last reading stays and turns stale on its own clock, as if nothing came.
                log.info("%s: zpráva METAR je prázdná (NIL), zůstává poslední měření",
                         station.name)
                continue
            news.observations[station.path] = seen
        return news
