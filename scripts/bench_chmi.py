#!/usr/bin/env python3
"""Benchmark of the national institute's (ČHMÚ) source: for a network of stations served by the
stand-in (publisher/fake_chmi.py) at noon UTC, the time of a first run of the source (nothing in
its memory: the metadata and every station's day files downloaded) and of a run with nothing
new five minutes later (only conditional requests, answered 304), the requests and bytes of
each, and the bytes a day at a five-minute timer, estimated from the two. Prints figures and
asserts nothing.

    /usr/bin/python3 -m scripts.bench_chmi [--stations 300] [--repeat 3]

The files are generated like the institute's: a 10-minute file of seven elements a station, the
day's steps up to the run, and an hourly file of nine elements for one station in eight (the
professional ones). The estimate takes every file as rewritten once an hour (the institute
rewrites them hourly) and so downloaded by one run an hour at about its size at noon, the mean
of a file growing through the day, and every other request answered with headers only.
"""

from __future__ import annotations

import argparse
import calendar
import dataclasses
import json
import statistics
import time
from dataclasses import dataclass

from publisher.fake_chmi import HOURLY, TEN_MINUTES, FakeChmi, Request, Station, day_of
from publisher.http_fetch import Limits
from publisher.model import Station as Configured
from publisher.sources.chmi import ChmiSource
from publisher.sources.source import Question

TEN_MINUTE_ELEMENTS = ("T", "H", "P", "F", "D", "Fmax", "SRA10M")
HOURLY_ELEMENTS = ("PPPP", "N", "P", "Td", "E", "SRA1H", "SSV1H", "VV", "ww")
PROFESSIONAL_EVERY = 8
RUNS_A_DAY = 24 * 12  # a five-minute timer
REWRITES_A_DAY = 24


@dataclass(frozen=True)
class WsiStation(Configured):
    wsi: str = ""


@dataclass(frozen=True)
class Run:
    seconds: float
    requests: int
    body: int  # bytes of the answers' bodies
    wire: int  # bytes of the answers in all, status lines and headers too
    metadata: int  # of those, the metadata's
    memory: int  # bytes of the memory as JSON


def network(count: int) -> list[Station]:
    return [Station(f"0-203-0-{10000 + n}", f"Stanice {n}", 48.6 + n % 25 / 10,
                    12.1 + n // 25 / 2, 200.0 + n % 900, TEN_MINUTE_ELEMENTS,
                    HOURLY_ELEMENTS if n % PROFESSIONAL_EVERY == 0 else ())
            for n in range(count)]


def feed(chmi: FakeChmi, stations: list[Station], now: int) -> None:
    """The metadata and each station's files of the day up to `now`."""
    on = day_of(now)
    chmi.put_stations(on, stations)
    midnight = calendar.timegm(time.strptime(on, "%Y%m%d"))
    for n, station in enumerate(stations):
        steps = {kind: range(midnight + every, now - 300, every)
                 for kind, every in ((TEN_MINUTES, 600), (HOURLY, 3600))}
        chmi.put_observations(TEN_MINUTES, station.wsi, on, {
            moment: {"T": 10.0 + n % 7, "H": 70.0, "P": 980.0 - n % 50, "F": 3.2, "D": 240.0,
                     "Fmax": 6.1, "SRA10M": 0.0} for moment in steps[TEN_MINUTES]})
        if station.hourly:
            chmi.put_observations(HOURLY, station.wsi, on, {
                moment: {"PPPP": 1016.4, "N": 5, "P": 980.0, "Td": 4.1, "E": 8.2, "SRA1H": 0.0,
                         "SSV1H": 3, "VV": 60, "ww": 2} for moment in steps[HOURLY]})


def timed(chmi: FakeChmi, question: Question) -> tuple[Run, dict]:
    chmi.requests.clear()
    started = time.perf_counter()
    news = ChmiSource(chmi.now_url).ask(question)
    seconds = time.perf_counter() - started
    asked: list[Request] = list(chmi.requests)
    memory = news.memory or {}
    return Run(seconds, len(asked), sum(r.sent for r in asked), sum(r.wire for r in asked),
               sum(r.wire for r in asked if r.name.startswith("metadata/")),
               len(json.dumps(memory))), memory


def median_run(runs: list[Run]) -> Run:
    """The median time; the rest is the same in every repetition."""
    return Run(statistics.median(r.seconds for r in runs), *dataclasses.astuple(runs[0])[1:])


def bench(count: int, repeat: int) -> None:
    now = int(time.time()) // 86400 * 86400 + 12 * 3600 + 7 * 60
    listed = network(count)
    stations = tuple(WsiStation(s.name, "LKPR", f"/online/s{n}.php", s.latitude, s.longitude,
                                s.wsi) for n, s in enumerate(listed))
    with FakeChmi() as chmi:
        feed(chmi, listed, now)
        firsts, unchanged = [], []
        for _ in range(repeat):
            limits = Limits(timeout=20, max_size=4 * 1024 * 1024, until=time.monotonic() + 90)
            first, memory = timed(chmi, Question(stations, limits, now, {}))
            again, _ = timed(chmi, Question(stations, limits, now + 300, memory))
            firsts.append(first)
            unchanged.append(again)
    first, again = median_run(firsts), median_run(unchanged)
    print(f"ČHMÚ source, {count} stations ({len(range(0, count, PROFESSIONAL_EVERY))} with an "
          f"hourly file), at 12:07 UTC, median of {repeat}:")
    for label, run in (("first run", first), ("nothing new", again)):
        print(f"  {label:12} {run.seconds * 1000:8.0f} ms {run.requests:5} requests "
              f"{run.body / 1024:9.1f} KiB of bodies {run.wire / 1024:9.1f} KiB in all")
    print(f"  memory kept  {first.memory / 1024:8.1f} KiB as JSON")
    files = first.wire - first.metadata
    day = first.metadata + REWRITES_A_DAY * files + (RUNS_A_DAY - REWRITES_A_DAY) * again.wire
    print(f"  a day at a five-minute timer: about {day / 1024 / 1024:.1f} MiB: the metadata once "
          f"({first.metadata / 1024:.0f} KiB), {REWRITES_A_DAY} runs after the hourly rewrites "
          f"({files / 1024:.0f} KiB each), {RUNS_A_DAY - REWRITES_A_DAY} runs of unchanged "
          f"answers ({again.wire / 1024:.1f} KiB each)")


def main(argv: list[str] | None = None) -> None:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--stations", type=int, default=300, help="stations of the network")
    parser.add_argument("--repeat", type=int, default=3, help="runs of each kind, for the median")
    options = parser.parse_args(argv)
    bench(options.stations, options.repeat)


if __name__ == "__main__":
    main()
