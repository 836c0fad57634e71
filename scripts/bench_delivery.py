#!/usr/bin/env python3
"""Delivery benchmark: the time from launching gorlan.exe with a readings address on a
loopback data server to the receiving window's handler running, against the time to launch
and end an empty console program under the same Wine in the same run; and the size of
gorlan.exe against its goal. Prints figures and asserts nothing.

    PYTHONPATH=tests /usr/bin/python3 -m scripts.bench_delivery [--runs 20] [--build build/win64]
        [--compare OTHER/gorlan.exe]

With --compare, another build of gorlan.exe (an earlier commit's, say) is timed in the same
runs, each delivery of one followed by one of the other, and the two medians are compared.

The receiver is the stub receiver, which records a delivery in its log from inside its
WM_SETTEXT handler; the clock is this script's monotonic clock, from just before the launch
to the moment the record is seen (polled every half millisecond).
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
from harness.tool_clients import StubReceiver, tool
from harness.wine_rig import WineRig

SIZE_GOAL = 300_000
WARM_UP_RUNS = 2
POLL_SECONDS = 0.0005
# Under Wine a program started right after another has ended starts some 50 ms later than
# one started a moment afterwards; every timed launch waits this long first.
SETTLE_SECONDS = 0.1
PATIENCE_SECONDS = 30


def wait_for(condition) -> None:
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError("nothing happened within the patience")
        time.sleep(POLL_SECONDS)


def time_delivery(rig, gorlan: Path, url: str, receiver: StubReceiver) -> float:
    log_size = receiver.log.stat().st_size
    time.sleep(SETTLE_SECONDS)
    start = time.monotonic()
    process = rig.start(gorlan, url, cwd=gorlan.parent)
    # A record is one whole line, written by one call.
    wait_for(lambda: receiver.log.stat().st_size > log_size)
    elapsed = time.monotonic() - start
    process.wait(timeout=PATIENCE_SECONDS)
    rig.stop(process)
    return elapsed


def time_empty_program(rig, program: Path) -> float:
    time.sleep(SETTLE_SECONDS)
    start = time.monotonic()
    process = rig.start(program)
    process.wait(timeout=PATIENCE_SECONDS)
    elapsed = time.monotonic() - start
    rig.stop(process)
    return elapsed


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--build", type=Path, default=BUILD_DIR)
    parser.add_argument("--compare", type=Path,
                        help="another gorlan.exe to time against this build's, run for run")
    args = parser.parse_args()
    built_gorlan = args.build / "downloader" / "gorlan.exe"

    with tempfile.TemporaryDirectory(prefix="bench-delivery-") as scratch, \
            WineRig(args.build) as rig:
        folder = Path(scratch)
        install = folder / "Zorbit2"
        install.mkdir()
        gorlan = Path(shutil.copy2(built_gorlan, install / "gorlan.exe"))
        write_ini(install / "gorlan.ini", {"Main": {"Program": "Zorbit2"}})
        other = None
        if args.compare:
            other_install = folder / "Jiny"
            other_install.mkdir()
            other = Path(shutil.copy2(args.compare, other_install / "gorlan.exe"))
            write_ini(other_install / "gorlan.ini", {"Main": {"Program": "Zorbit2"}})
        server = DataServer(folder / "site")
        try:
            receiver = StubReceiver(rig, folder / "receiver.log")
            url = server.url("online/praha.php?t=1700000000")
            empty = tool(rig, "empty_program")
            deliveries, floors, compared = [], [], []
            for run in range(WARM_UP_RUNS + args.runs):
                delivery = time_delivery(rig, gorlan, url, receiver)
                floor = time_empty_program(rig, empty)
                other_delivery = time_delivery(rig, other, url, receiver) if other else None
                if run >= WARM_UP_RUNS:
                    deliveries.append(delivery)
                    floors.append(floor)
                    if other_delivery is not None:
                        compared.append(other_delivery)
            rig.stop(receiver.process)
        finally:
            server.stop()

    delivery_ms = statistics.median(deliveries) * 1000
    floor_ms = statistics.median(floors) * 1000
    size = built_gorlan.stat().st_size
    print(f"runs: {args.runs} (after {WARM_UP_RUNS} warm-up runs of each)")
    print(f"launch to delivery handler, median: {delivery_ms:.1f} ms")
    print(f"launch to end of an empty program, median: {floor_ms:.1f} ms")
    print(f"ratio: {delivery_ms / floor_ms:.2f} (goal: at most 2)")
    if compared:
        compared_ms = statistics.median(compared) * 1000
        print(f"launch to delivery handler with {args.compare}, median: {compared_ms:.1f} ms")
        print(f"this build against it: {delivery_ms / compared_ms - 1:+.1%}")
    print(f"gorlan.exe: {size} bytes ({size / SIZE_GOAL:.0%} of the {SIZE_GOAL}-byte goal)")


if __name__ == "__main__":
    main()
