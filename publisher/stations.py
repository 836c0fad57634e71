#!/usr/bin/env python3
"""Prints a [[station]] table of the publisher's configuration for every Czech station active in
the national institute's (ČHMÚ) newest metadata: its name as the institute writes it, its WSI,
a readings path made from the name, and its place; so that a data server's operator starts from
the whole country and keeps what he wants.

    python3 publisher/stations.py [--chmi-url URL] [--near LAT,LON --km N] > stations.toml

--near and --km keep the stations within N km (great-circle) of the place. Every value passes the
configuration's rules: a name it would refuse is cleaned, and names and paths are unique.
Exit status: 0 printed, 1 the metadata could not be read (the error says why), nothing printed."""

from __future__ import annotations

import argparse
import logging
import math
import re
import sys
import time
import unicodedata
from pathlib import Path

if __package__ in (None, ""):  # run as a script: the repository's root holds the packages
    sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from publisher.config import FORBIDDEN_IN_TEXT, MAX_ANSWER_SIZE  # noqa: E402
from publisher.http_fetch import Limits, NotFound, UpstreamError, fetch  # noqa: E402
from publisher.sources.chmi_files import CHMI_URL, Station, active_stations, day, \
    stations_file  # noqa: E402

# The country's stations all lie within these parallels and meridians; the metadata also lists
# some abroad (Reykjavík), which lie outside.
CZECHIA = ((48.55, 51.06), (12.09, 18.86))
EARTH_RADIUS = 6371.0  # km, the mean
TIMEOUT = 20  # seconds, as a run's requests
log = logging.getLogger("publisher")


def newest_stations(url: str, now: int, limits: Limits) -> tuple[str, dict[str, Station]]:
    """The name of the newest metadata file and its active stations: today's, or yesterday's
    before the institute writes today's just after midnight."""
    for on in (day(now), day(now - 86400)):
        name = stations_file(on)
        try:
            body = fetch(url + name, limits)
        except NotFound:
            continue
        stations, skipped = active_stations(body, now)
        if skipped:
            log.warning("%s: nečitelné řádky vynechány: %d", name, skipped)
        return name, stations
    raise UpstreamError(f"{url}: metadata stanic chybí za dnešek i včerejšek")


def in_czechia(station: Station) -> bool:
    (south, north), (west, east) = CZECHIA
    return south <= station.latitude <= north and west <= station.longitude <= east


def distance(latitude: float, longitude: float, station: Station) -> float:
    """Kilometres from the place to the station along the great circle (haversine)."""
    here, there = math.radians(latitude), math.radians(station.latitude)
    half_chord = math.sin((there - here) / 2) ** 2 + math.cos(here) * math.cos(there) * \
        math.sin(math.radians(station.longitude - longitude) / 2) ** 2
    return 2 * EARTH_RADIUS * math.asin(math.sqrt(half_chord))


def clean_name(name: str) -> str:
    """The name as the configuration takes it: no "|" and no control characters."""
    return " ".join(FORBIDDEN_IN_TEXT.sub(" ", name).split())


def slug(name: str) -> str:
    """Lower-case ASCII letters and digits of the name, the rest one dash: "Praha, Libuš" gives
    "praha-libus"."""
    letters = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode().lower()
    return re.sub(r"[^a-z0-9]+", "-", letters).strip("-") or "stanice"


def _free_slug(wanted: str, taken: set[str]) -> str:
    choice, number = wanted, 1
    while choice in taken:
        number += 1
        choice = f"{wanted}-{number}"
    taken.add(choice)
    return choice


def _toml_text(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def tables(stations: list[Station]) -> str:
    """The [[station]] tables, by name; a name already taken gets the WSI, a path a number."""
    names: set[str] = set()
    slugs: set[str] = set()
    out = []
    for station in sorted(stations, key=lambda s: (clean_name(s.name).casefold(), s.wsi)):
        stem = _free_slug(slug(clean_name(station.name)), slugs)
        name = clean_name(station.name)
        name = f"{name} ({station.wsi})" if name in names else name
        names.add(name)
        out.append(f"[[station]]\nname = {_toml_text(name)}\nwsi = {_toml_text(station.wsi)}\n"
                   f'path = "/online/{stem}.php"\nlatitude = {round(station.latitude, 6)!r}\n'
                   f"longitude = {round(station.longitude, 6)!r}\n")
    return "\n".join(out)


def _place(text: str) -> tuple[float, float]:
    try:
        latitude, longitude = (float(number) for number in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError(f"„{text}“ není místo jako 50.08,14.42") from None
    if not (-90 <= latitude <= 90 and -180 <= longitude <= 180):
        raise argparse.ArgumentTypeError(f"„{text}“ leží mimo zeměkouli")
    return latitude, longitude


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--chmi-url", default=CHMI_URL,
                        help=f"the folder of current observations (default {CHMI_URL})")
    parser.add_argument("--near", type=_place, metavar="LAT,LON",
                        help="keep the stations near this place")
    parser.add_argument("--km", type=float, help="how near, in kilometres")
    options = parser.parse_args(argv)
    if (options.near is None) != (options.km is None) or options.km is not None \
            and not options.km > 0:
        parser.error("--near a --km patří k sobě, vzdálenost větší než 0")
    logging.basicConfig(level=logging.INFO, format="%(levelname)s %(message)s")
    url = options.chmi_url if options.chmi_url.endswith("/") else options.chmi_url + "/"
    try:
        name, found = newest_stations(url, int(time.time()), Limits(TIMEOUT, MAX_ANSWER_SIZE))
    except UpstreamError as error:
        log.error("Seznam stanic ČHMÚ nelze načíst: %s", error)
        return 1
    chosen = [s for s in found.values() if in_czechia(s) and (
        options.near is None or distance(*options.near, s) <= options.km)]
    print(f"# Stanice ČHMÚ činné podle {name} ({len(chosen)} z {len(found)})\n")
    print(tables(chosen), end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
