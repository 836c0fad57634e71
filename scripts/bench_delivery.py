#!/usr/bin/env python3
"""Delivery benchmark: the time from launching gorlan.exe with a readings address on a
loopback data server to the receiving window's handler running, against the floor of
scripts/launch_floor.py measured in the same run; and the size of gorlan.exe against its
limit. Prints figures and asserts nothing.

    PYTHONPATH=tests /usr/bin/python3 -m scripts.bench_delivery [--runs 20] [--build build/win64]
        [--compare OTHER/gorlan.exe]

The launch is timed twice: from inside Wine, by tools/launch_timer starting the downloader
through the shell as the monitor does, and from the Linux side, by this script. The receiver
is the stub receiver, which notes in its log the moment its WM_SETTEXT handler runs, on the
clock launch_timer reads. With --compare, another build of gorlan.exe (an earlier commit's,
say) is timed from inside Wine in the same run and the two medians are compared.
"""

from __future__ import annotations

import argparse
import shutil
import statistics
import tempfile
import time
from pathlib import Path

from harness.build import BUILD_DIR
from harness.data_server import DataServer
from harness.ini_text import write_ini
from harness.tool_clients import StubReceiver
from harness.wine_rig import WineRig
from scripts.launch_floor import PATIENCE_SECONDS, SETTLE_SECONDS, Floor, size_line, timed_starts

WARM_UP_RUNS = 2
GOAL_RATIO = 1.5  # against an empty program started through the shell in Wine
POLL_SECONDS = 0.0005


def deliveries_in_wine(rig, gorlan: Path, url: str, receiver: StubReceiver, runs: int) -> float:
    """Median milliseconds from launch_timer's start of the downloader to the handler."""
    before = len(receiver.delivery_moments())
    starts = timed_starts(rig, "shell", WARM_UP_RUNS + runs, gorlan, url)
    moments = receiver.delivery_moments()[before:]
    if len(moments) != len(starts):
        raise RuntimeError(f"{len(starts)} downloaders started, {len(moments)} deliveries")
    return statistics.median(moment - start for (start, _), moment
                             in list(zip(starts, moments))[WARM_UP_RUNS:])


def delivery_from_linux(rig, gorlan: Path, url: str, receiver: StubReceiver) -> float:
    """Seconds from this script's launch to the receiver's record (its log polled)."""
    log_size = receiver.log.stat().st_size
    time.sleep(SETTLE_SECONDS)
    start = time.monotonic()
    process = rig.start(gorlan, url, cwd=gorlan.parent)
    deadline = start + PATIENCE_SECONDS
    # A record is one whole line, written by one call.
    while receiver.log.stat().st_size <= log_size:
        if time.monotonic() > deadline:
            raise RuntimeError("no delivery within the patience")
        time.sleep(POLL_SECONDS)
    elapsed = time.monotonic() - start
    process.wait(timeout=PATIENCE_SECONDS)
    rig.stop(process)
    return elapsed


def installed_downloader(program: Path, folder: Path) -> Path:
    folder.mkdir()
    write_ini(folder / "gorlan.ini", {"Main": {"Program": "Zorbit2"}})
    return Path(shutil.copy2(program, folder / "gorlan.exe"))


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--build", type=Path, default=BUILD_DIR)
    parser.add_argument("--compare", type=Path,
                        help="another gorlan.exe to time against this build's")
    args = parser.parse_args()
    built_gorlan = args.build / "downloader" / "gorlan.exe"

    with tempfile.TemporaryDirectory(prefix="bench-delivery-") as scratch, \
            WineRig(args.build) as rig:
        folder = Path(scratch)
        gorlan = installed_downloader(built_gorlan, folder / "Zorbit2")
        other = installed_downloader(args.compare, folder / "Jiny") if args.compare else None
        server = DataServer(folder / "site")
        try:
            receiver = StubReceiver(rig, folder / "receiver.log")
            url = server.url("online/praha.php?t=1700000000")
            in_wine = deliveries_in_wine(rig, gorlan, url, receiver, args.runs)
            compared = deliveries_in_wine(rig, other, url, receiver, args.runs) if other else None
            from_linux = [delivery_from_linux(rig, gorlan, url, receiver)
                          for _ in range(WARM_UP_RUNS + args.runs)][WARM_UP_RUNS:]
            floor = Floor.measure(rig, args.runs, WARM_UP_RUNS, url)
            rig.stop(receiver.process)
        finally:
            server.stop()

    linux_ms = 1000 * statistics.median(from_linux)
    print(f"runs: {args.runs} of each (after {WARM_UP_RUNS} warm-up runs)")
    print(*floor.lines(), sep="\n")
    print(f"launch through the shell in Wine to the delivery handler, median: {in_wine:.1f} ms: "
          f"{floor.ratios(in_wine)} (goal: at most {GOAL_RATIO} of the shell start)")
    print(f"launch from the Linux side to the delivery handler, median: {linux_ms:.1f} ms: "
          f"{linux_ms / floor.linux:.2f} of the Linux-side start")
    if compared is not None:
        print(f"launch through the shell in Wine with {args.compare}, median: {compared:.1f} ms; "
              f"this build against it: {in_wine / compared - 1:+.1%}")
    print(size_line(args.build, built_gorlan))


if __name__ == "__main__":
    main()
