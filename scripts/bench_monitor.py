#!/usr/bin/env python3
"""Monitor benchmarks: the resident memory after start-up against an empty window program,
online and showing a page, and started minimised in offline mode, before its pane has shown
one; the CPU time of 60 s of idle ticking; the time from a click on the update button to the
new reading on the screen against the floor of scripts/launch_floor.py measured in the same
run; and the size of zorbit2.exe against its limit. Prints figures and asserts nothing.

    PYTHONPATH=tests /usr/bin/python3 -m scripts.bench_monitor [--idle-seconds 60] [--runs 20]
        [--build build/win64]

The monitor runs online against the sample data server on loopback, with the readings shown
and no request outstanding, so its one-second tick is all it does while measured. The update
runs through the real downloader; tools/display_timer clicks the button and times, inside
Wine, until the reading's handler has enabled the button again.
"""

from __future__ import annotations

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from harness.build import BUILD_DIR
from harness.data_server import DataServer
from harness.tool_clients import tool
from harness.wine_rig import WineRig
from scripts.launch_floor import Floor, size_line

MEMORY_GOAL_RATIO = 1.5
# Started minimised and offline, the pane shows no page and the browser control is not made.
MEMORY_WITHOUT_PAGES_GOAL_RATIO = 1.3
IDLE_GOAL_PERCENT = 0.5
DISPLAY_GOAL_RATIO = 2  # against an empty program started through the shell in Wine
WARM_UP_RUNS = 2
STATION = "Praha-Ruzyně"  # the update button's caption once the first reading is shown
READINGS = "online/praha.php"  # what the monitor asks for that station
SETTLE_SECONDS = 10  # start-up, the two requests of the start and their deliveries
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def resident_kb(pid: int) -> int:
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    raise RuntimeError(f"no VmRSS for {pid}")


def cpu_seconds(pid: int) -> float:
    fields = Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime and stime


def install(folder: Path, build: Path, server: str) -> None:
    shutil.copytree(build / "Zorbit2", folder, dirs_exist_ok=True)
    write_settings(folder, f"Server={server}")


def write_settings(folder: Path, *lines: str) -> None:
    (folder / "zorbit2.ini").write_bytes("\r\n".join(("[Obecne]", *lines, "")).encode("cp1250"))


def resident_kb_after_start(rig, folder: Path) -> int:
    monitor = rig.start(folder / "zorbit2.exe", cwd=folder)
    time.sleep(SETTLE_SECONDS)
    resident = resident_kb(monitor.pid)
    rig.stop(monitor)
    return resident


@contextmanager
def installed_monitor(build: Path, prefix: str):
    """A scratch folder with the sample data server running from it and the monitor installed
    against that server; yields the folder, the server and the installation folder."""
    with tempfile.TemporaryDirectory(prefix=prefix) as work:
        work = Path(work)
        server = DataServer(work / "site")
        try:
            folder = work / "Zorbit2"
            folder.mkdir()
            install(folder, build, server.url(""))
            yield work, server, folder
        finally:
            server.stop()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--idle-seconds", type=int, default=60)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--build", type=Path, default=BUILD_DIR)
    args = parser.parse_args()

    with installed_monitor(args.build, "zorbit-bench-") as (work, server, folder):
        with WineRig(args.build, work / "wine") as rig:
            empty_window = tool(rig, "empty_window")
            baseline = rig.start(empty_window)
            baseline_with_page = rig.start(empty_window, "--page", server.url(""))
            write_settings(folder, f"Server={server.url('')}", "Offline=1", "StartMin=1")
            without_pages_kb = resident_kb_after_start(rig, folder)
            write_settings(folder, f"Server={server.url('')}")
            monitor = rig.start(folder / "zorbit2.exe", cwd=folder)
            time.sleep(SETTLE_SECONDS)
            baseline_kb, monitor_kb = resident_kb(baseline.pid), resident_kb(monitor.pid)
            with_page_kb = resident_kb(baseline_with_page.pid)

            before = cpu_seconds(monitor.pid)
            time.sleep(args.idle_seconds)
            idle_percent = 100 * (cpu_seconds(monitor.pid) - before) / args.idle_seconds

            timed = rig.run(tool(rig, "display_timer"), STATION, str(args.runs),
                            timeout=60 + 5 * args.runs)
            if timed.returncode != 0:
                sys.exit(f"display_timer failed: {timed.stderr.strip()}")
            displays = [float(line) for line in timed.stdout.split()]
            floor = Floor.measure(rig, args.runs, WARM_UP_RUNS, server.url(READINGS))

    display_ms = statistics.median(displays)
    print(f"resident memory of an empty window program: {baseline_kb / 1024:.1f} MB; of one "
          f"that shows a page in the browser control: {with_page_kb / 1024:.1f} MB")
    print(f"resident memory after start-up, online, a page shown: {monitor_kb / 1024:.1f} MB: "
          f"ratio {monitor_kb / baseline_kb:.2f} (goal: at most {MEMORY_GOAL_RATIO}), "
          f"{monitor_kb / with_page_kb:.2f} of the empty window showing a page")
    print(f"resident memory after start-up, minimised and offline, no page shown yet: "
          f"{without_pages_kb / 1024:.1f} MB: ratio {without_pages_kb / baseline_kb:.2f} "
          f"(goal: at most {MEMORY_WITHOUT_PAGES_GOAL_RATIO})")
    print(f"idle CPU over {args.idle_seconds} s: {idle_percent:.3f} % of one core "
          f"(goal: under {IDLE_GOAL_PERCENT} %)")
    print("update button to reading shown, each run (ms):", " ".join(f"{d:.0f}" for d in displays))
    print(*floor.lines(), sep="\n")
    print(f"update button to reading shown, median of {len(displays)}: {display_ms:.1f} ms: "
          f"{floor.ratios(display_ms)} (goal: at most {DISPLAY_GOAL_RATIO} of the shell start)")
    print(size_line(args.build, args.build / "monitor" / "zorbit2.exe"))


if __name__ == "__main__":
    main()
