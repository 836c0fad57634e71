#!/usr/bin/env python3
"""Data server benchmark: the time of one publishing run for a small and a large network of
stations (the first run, which writes the whole site, and a run five minutes later, which
rewrites what changed), and how many requests a second nginx serves for a readings file on this
machine against the rate that many monitors make. Prints figures and asserts nothing.

    PYTHONPATH=tests /usr/bin/python3 -m scripts.bench_publisher [--stations 10 1000]
        [--monitors 10000] [--interval 30] [--requests 50000]

The upstreams are the stand-ins on loopback (publisher/fake_upstream.py), one METAR report and
one forecast per station; the load is apache's `ab` with keep-alive, from this same machine.
"""

from __future__ import annotations

import argparse
import re
import subprocess
import tempfile
import time
from pathlib import Path

from harness.nginx import Nginx, data_server
from publisher import config, run
from publisher.fake_upstream import FakeUpstream

CONCURRENCY = 32
STAGED, LIVE = "announcement.json", "live"  # in each network's folder


def station_table(count: int) -> str:
    return "".join(
        f'[[station]]\nname = "Stanice {n}"\nicao = "X{n:03d}"\npath = "/online/s{n}.php"\n'
        f"latitude = {45 + n % 100 / 10}\nlongitude = {10 + n // 100 / 10}\n"
        for n in range(count))


def feed(upstream: FakeUpstream, count: int, now: int, temperature: int) -> None:
    moment = time.gmtime(now - 300)
    group = f"{moment.tm_mday:02d}{moment.tm_hour:02d}{moment.tm_min:02d}Z"
    upstream.reports = {f"X{n:03d}": [f"METAR X{n:03d} {group} 24012KT 9999 FEW030 "
                                      f"{temperature:02d}/01 Q1013"] for n in range(count)}
    upstream.forecasts = {(45 + n % 100 / 10, 10 + n // 100 / 10): [(3, 1, 5), (61, 0, 7)]
                          for n in range(count)}


def timed_runs(count: int, folder: Path, port: int) -> tuple[float, float, int]:
    now = int(time.time()) // 3600 * 3600 + 60
    with FakeUpstream() as upstream:
        settings = config.parse(
            f'servers = ["http://127.0.0.1:{port}/"]\nmetar_url = "{upstream.metar_url}"\n'
            f'metar_fallback_url = ""\nforecast_url = "{upstream.forecast_url}"\n'
            f'[serving]\nannouncement = "{folder / STAGED}"\nlive_dir = "{folder / LIVE}"\n'
            + station_table(count))
        feed(upstream, count, now, 5)
        started = time.perf_counter()
        run.run(settings, folder / "site", now)
        first = time.perf_counter() - started
        feed(upstream, count, now + 300, 6)
        started = time.perf_counter()
        written = len(run.run(settings, folder / "site", now + 300).written)
        return first, time.perf_counter() - started, written


def requests_per_second(folder: Path, port: int, requests: int) -> float:
    with data_server(folder / "nginx", port, folder / "site", folder / STAGED, folder / LIVE):
        load = subprocess.run(["ab", "-q", "-k", "-c", str(CONCURRENCY), "-n", str(requests),
                               f"http://127.0.0.1:{port}/online/s0.php"],
                              capture_output=True, text=True, check=True).stdout
    failed = int(re.search(r"Failed requests:\s+(\d+)", load)[1])
    if failed:
        raise RuntimeError(f"{failed} requests failed:\n{load}")
    return float(re.search(r"Requests per second:\s+([\d.]+)", load)[1])


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--stations", type=int, nargs="+", default=[10, 1000])
    parser.add_argument("--monitors", type=int, default=10_000)
    parser.add_argument("--interval", type=float, default=30, help="minutes between readings")
    parser.add_argument("--requests", type=int, default=50_000)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as temporary:
        for count in options.stations:
            folder = Path(temporary) / str(count)
            port = Nginx.free_port()
            first, later, written = timed_runs(count, folder, port)
            print(f"{count:5d} stations: first run {first:6.2f} s (whole site), "
                  f"run 5 minutes later {later:6.2f} s ({written} files changed)")
        served = requests_per_second(folder, port, options.requests)
    needed = options.monitors / (options.interval * 60)
    print(f"nginx serves a readings file {served:,.0f} times a second ({CONCURRENCY} "
          f"connections, keep-alive); {options.monitors:,} monitors at {options.interval:g}-"
          f"minute intervals ask {needed:.1f} times a second: {served / needed:,.0f} times that")


if __name__ == "__main__":
    main()
