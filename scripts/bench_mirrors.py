#!/usr/bin/env python3
"""Mirror benchmark: the time of a publishing run for a network of stations and of copying its
site to three mirror folders with the rsync the README documents (the first copy, which carries
the whole site, and the copy after a run five minutes later, which carries what changed), each
the median of a few repetitions. Prints figures and asserts nothing.

    PYTHONPATH=tests /usr/bin/python3 -m scripts.bench_mirrors [--stations 1000] [--repeat 3]

The weather is the publisher's synthetic source (no upstream, no network); the mirrors are
local folders, so a copy costs what rsync itself costs, without a network between the hosts.
"""

from __future__ import annotations

import argparse
import statistics
import tempfile
import time
from pathlib import Path

from harness.mirrors import copy_site
from publisher import config, run
from scripts.bench_publisher import station_table

MIRRORS = 3
LATER = 300  # seconds: the publisher's timer runs every five minutes


def timed(action):
    """The seconds `action` took, and what it gave."""
    started = time.perf_counter()
    result = action()
    return time.perf_counter() - started, result


def copies(site: Path, folder: Path, when: str) -> dict[str, float]:
    return {f"{when} copy {number}": timed(lambda: copy_site(site, folder / f"mirror{number}"))[0]
            for number in range(1, MIRRORS + 1)}


def repetition(count: int, folder: Path) -> tuple[dict[str, float], int, int]:
    """The figures of one publication and its copies into a fresh folder, the number of files
    of the site and the number the later run changed."""
    servers = ", ".join(f'"https://zrcadlo{number}.example.cz/"'
                        for number in range(1, MIRRORS + 1))
    settings = config.parse(f'servers = [{servers}]\nsource = "synthetic"\n'
                            + station_table(count))
    site = folder / "site"
    now = int(time.time()) // 3600 * 3600 + 60
    figures = {"first run": timed(lambda: run.run(settings, site, now))[0]}
    figures |= copies(site, folder, "first")
    figures["later run"], later = timed(lambda: run.run(settings, site, now + LATER))
    figures |= copies(site, folder, "later")
    return figures, sum(1 for path in site.rglob("*") if path.is_file()), len(later.written)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--stations", type=int, default=1000)
    parser.add_argument("--repeat", type=int, default=3, help="repetitions, of which the median")
    options = parser.parse_args()
    runs = []
    for _ in range(options.repeat):
        with tempfile.TemporaryDirectory() as temporary:
            runs.append(repetition(options.stations, Path(temporary)))
    median = {name: statistics.median(figures[name] for figures, _, _ in runs)
              for name in runs[0][0]}
    _, files, changed = runs[-1]

    def copy_times(when: str) -> str:
        return ", ".join(f"{median[f'{when} copy {number}']:.2f}"
                         for number in range(1, MIRRORS + 1))

    print(f"{options.stations} stations, median of {options.repeat}:")
    print(f"  first run {median['first run']:6.2f} s (whole site, {files} files); "
          f"copies to {MIRRORS} mirrors {copy_times('first')} s")
    print(f"  run 5 minutes later {median['later run']:6.2f} s ({changed} files changed); "
          f"copies to {MIRRORS} mirrors {copy_times('later')} s")


if __name__ == "__main__":
    main()
