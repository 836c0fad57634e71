#!/usr/bin/env python3
"""Definitions benchmark: the time from starting the monitor to its first reading on the screen
with large definition files (3,000 thermometers and 3,000 pages) against the shipped ones
(a handful of each), the median of a few starts of each. Prints figures and asserts nothing.

    PYTHONPATH=tests /usr/bin/python3 -m scripts.bench_definitions [--entries 3000] [--runs 5]
        [--build build/win64]

The large files are the shipped Data/tpl.ini and Data/pwc.ini with their entries repeated
until there are that many (code page 1250, CRLF, the same dates and servers), so every entry
points at one of the sample data server's stations or pages. The monitor runs online against
the sample data server on loopback; tools/display_timer starts it in its folder and times,
inside Wine, until the update button carries the first reading's station name. The two sizes
take turns, start by start.
"""

from __future__ import annotations

import argparse
import re
import statistics
import sys
import time
from pathlib import Path

from harness.build import BUILD_DIR
from harness.ini_text import read_ini, write_ini
from harness.tool_clients import tool
from harness.wine_rig import WineRig, windows_path
from scripts.bench_monitor import STATION, installed_monitor

GOAL_RATIO = 1.5
# Before the lists were filled at once, 3,000 entries took more than 14 minutes.
PATIENCE_SECONDS = 120
SETTLE_SECONDS = 3
ENTRY_KEY = re.compile(r"^(\d+)([A-Za-z])$")
DEFINITION_FILES = ("tpl.ini", "pwc.ini")


def enlarged(sections: dict[str, dict[str, str]], count: int) -> dict[str, dict[str, str]]:
    """The definitions with the entries of section Main repeated to `count`; a repeated
    entry's name is numbered, so that every name in the list is its own."""
    entries: dict[int, dict[str, str]] = {}
    others = {}
    for key, value in sections["Main"].items():
        numbered = ENTRY_KEY.match(key)
        if numbered:
            entries.setdefault(int(numbered[1]), {})[numbered[2]] = value
        else:
            others[key] = value
    given = len(entries)
    main = {}
    for number in range(1, count + 1):
        for letter, value in entries[(number - 1) % given + 1].items():
            if letter.upper() == "N" and number > given:
                value = f"{value} {number}"
            main[f"{number}{letter}"] = value
    return {**sections, "Main": {**main, **others}}


def entry_count(sections: dict[str, dict[str, str]]) -> int:
    return sum(1 for key in sections["Main"] if ENTRY_KEY.match(key) and key[-1] in "Nn")


def time_start(rig: WineRig, folder: Path) -> float:
    timed = rig.run(tool(rig, "display_timer"), "--start", windows_path(folder / "zorbit2.exe"),
                    STATION, str(PATIENCE_SECONDS), timeout=PATIENCE_SECONDS + 30)
    # The monitor and the downloaders it started go before the next start, and Wine is given
    # the moment it takes to tear down their windows and tray icon: a start meanwhile takes
    # about a second longer (measured here: 2.1 s against 0.9 s with the shipped files).
    rig.stop_programs_under(folder)
    time.sleep(SETTLE_SECONDS)
    if timed.returncode != 0:
        sys.exit(f"display_timer failed: {timed.stderr.strip()}")
    return float(timed.stdout)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--entries", type=int, default=3000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--build", type=Path, default=BUILD_DIR)
    args = parser.parse_args()

    with installed_monitor(args.build, "zorbit-bench-definitions-") as (work, _, folder):
        data = folder / "Data"
        shipped, large = work / "shipped", work / "large"
        shipped.mkdir()
        large.mkdir()
        for name in DEFINITION_FILES:
            (shipped / name).write_bytes((data / name).read_bytes())
            write_ini(large / name, enlarged(read_ini(data / name), args.entries))
        settings = (folder / "zorbit2.ini").read_bytes()
        starts: dict[Path, list[float]] = {shipped: [], large: []}
        with WineRig(args.build, work / "wine") as rig:
            for _ in range(args.runs):
                for definitions, times in starts.items():
                    for name in DEFINITION_FILES:
                        (data / name).write_bytes((definitions / name).read_bytes())
                    # Every start finds the settings of the first.
                    (folder / "zorbit2.ini").write_bytes(settings)
                    times.append(time_start(rig, folder))
        sizes = {definitions: " and ".join(
                     f"{entry_count(read_ini(definitions / name))} {kind}"
                     for name, kind in zip(DEFINITION_FILES, ("thermometers", "pages")))
                 for definitions in starts}

    medians = {definitions: statistics.median(times) for definitions, times in starts.items()}
    for definitions, times in starts.items():
        print(f"start to first reading with {sizes[definitions]}, each run (ms):",
              " ".join(f"{t:.0f}" for t in times))
        print(f"start to first reading with {sizes[definitions]}, median of {len(times)}: "
              f"{medians[definitions]:.0f} ms")
    print(f"ratio: {medians[large] / medians[shipped]:.2f} (goal: at most {GOAL_RATIO})")


if __name__ == "__main__":
    main()
