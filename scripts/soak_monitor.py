#!/usr/bin/env python3
"""Monitor soak run: the real monitor under Wine takes many deliveries and refresh cycles
while its resident memory is printed at the start (after a warm-up), after each round and at
the end, and the probe checks after each round that its window still answers and shows what
was delivered last. Exits nonzero when the memory grew by more than the bound or the window
stopped answering.

    PYTHONPATH=tests /usr/bin/python3 -m scripts.soak_monitor [--deliveries 1000]
        [--refreshes 100] [--rounds 10] [--bound-mb 5] [--build build/win64]

Deliveries: tools/readings_sender sets readings records into the monitor's receiving control
as the downloader does, each with a station, temperature and status text of its own, and
confirms each by the station on the update button. Refresh cycles: tools/display_timer clicks
the update button, so that the monitor runs the real downloader against the sample data
server, and waits for the reading shown. All the while the pane shows a webcam page that its
timer reloads every second. Memory is the resident set, as scripts/bench_monitor.py reads it.
"""

from __future__ import annotations

import argparse
import sys
import time
import urllib.request
from dataclasses import dataclass, field
from pathlib import Path

from harness.build import BUILD_DIR
from harness.data_server import DataServer
from harness.monitor_window import TEMPERATURE, shown_form, status_panels, texts
from harness.tool_clients import tool
from harness.wine_rig import WineRig, windows_path
from scripts.bench_monitor import STATION, installed_monitor, resident_kb

# The webcam page of the data server's list, Praha-Petřín, whose picture changes every
# second, reloaded by the page timer each second.
WEBCAM_PAGE = 4
WEBCAM_PATH = "/webcam/petrin.html"
READINGS_PATH = "/online/praha.php"
WARM_UP_DELIVERIES = 20
WARM_UP_REFRESHES = 2
WINDOW_PATIENCE = 15


def soak_settings(server_url: str) -> str:
    return (f"[Main]\nWCmInt=1\nPocWebCam={WEBCAM_PAGE}\n"
            f"[Obecne]\nServer={server_url}\nCheckVer=0\n")


def publish_pages(install_dir: Path, server: DataServer) -> None:
    """The data server's page list, whose addresses name the server itself."""
    pages = urllib.request.urlopen(server.url("pwc.ini"), timeout=10).read()
    (install_dir / "Data" / "pwc.ini").write_bytes(pages)


@dataclass
class Reading:
    """A delivered record and what the window then shows."""
    number: int

    @property
    def station(self) -> str:
        return f"Zkouška {self.number}"

    @property
    def temperature(self) -> str:
        return f"{self.number % 71 - 30}°C"

    @property
    def status(self) -> str:
        return f"Naměřeno {self.number}"

    def record(self) -> str:
        degrees = self.temperature.removesuffix("°C")
        return (f"{self.station}|{self.number * 7 % 360}|{self.number % 20},5||Polojasno|"
                f"{degrees}||{self.status}|Předpověď {self.number}|")

    def shown_in(self, tree: dict) -> bool:
        shown = texts(tree)
        return (self.station in shown and self.temperature in shown
                and status_panels(tree)[2] == self.status)


def server_reading_shown(tree: dict) -> bool:
    shown = texts(tree)
    return STATION in shown and any(TEMPERATURE.match(text) for text in shown)


@dataclass
class Sample:
    label: str
    deliveries: int
    refreshes: int
    seconds: float
    resident_kb: int
    answer_seconds: float | None  # None: the window did not answer


@dataclass
class Soak:
    """Drives the running monitor and keeps what it took and what it used."""
    rig: object
    pid: int
    server: DataServer
    work: Path
    report: object = print
    delivered: int = 0
    refreshed: int = 0
    problems: list[str] = field(default_factory=list)
    samples: list[Sample] = field(default_factory=list)
    refresh_ms: list[float] = field(default_factory=list)
    # The last record's number, and the update button's caption, by which display_timer
    # finds it, with the condition that the window shows what came last.
    numbered: int = 0
    button: str = STATION
    showing: object = server_reading_shown
    _started: float = field(default_factory=time.monotonic)

    def deliver(self, count: int) -> None:
        if count == 0:
            return
        readings = [Reading(self.numbered + k + 1) for k in range(count)]
        self.numbered += count
        records = self.work / "records.txt"
        records.write_bytes(b"".join(r.record().encode("cp1250") + b"\r\n" for r in readings))
        result = self.rig.run(tool(self.rig, "readings_sender"), "Zorbit2",
                              windows_path(records), timeout=60 + count)
        taken = int(result.stdout.split()[1]) if result.stdout.startswith("taken") else 0
        self.delivered += taken
        self.button, self.showing = readings[-1].station, readings[-1].shown_in
        if result.returncode != 0:
            self.problems.append(f"deliveries: {result.stdout.strip()} {result.stderr.strip()}")

    def refresh(self, count: int) -> None:
        if count == 0:
            return
        result = self.rig.run(tool(self.rig, "display_timer"), self.button, str(count),
                              timeout=60 + 5 * count)
        times = [float(line) for line in result.stdout.split()]
        self.refreshed += len(times)
        self.refresh_ms += times
        self.button, self.showing = STATION, server_reading_shown
        if result.returncode != 0:
            self.problems.append(f"refreshes: {len(times)} of {count}, {result.stderr.strip()}")

    def window_answers(self) -> bool:
        """Whether the probe finds the window showing what came last, within the patience."""
        def form():
            tree = shown_form(self.rig, wait=WINDOW_PATIENCE)
            return tree is not None and self.showing(tree)
        return bool(self.rig.wait_until(form, timeout=WINDOW_PATIENCE, interval=0.5))

    def start_counting(self) -> None:
        """What came so far was the warm-up: counts and time start now, with the first sample."""
        self.delivered = self.refreshed = 0
        self.refresh_ms.clear()
        self._started = time.monotonic()
        self.sample("start")

    def sample(self, label: str) -> Sample:
        start = time.monotonic()
        answered = self.window_answers()
        sample = Sample(label, self.delivered, self.refreshed, time.monotonic() - self._started,
                        resident_kb(self.pid), time.monotonic() - start if answered else None)
        if not answered:
            self.problems.append(f"{label}: the window did not answer or showed something else")
        self.samples.append(sample)
        self.report(self._describe(sample))
        return sample

    def growth_kb(self) -> int:
        return self.samples[-1].resident_kb - self.samples[0].resident_kb

    def page_loads(self) -> int:
        return sum(path.startswith(WEBCAM_PATH) for path in self.server.requests())

    def readings_requests(self) -> int:
        return sum(path.replace("//", "/") == READINGS_PATH for path in self.server.requests())

    def _describe(self, sample: Sample) -> str:
        growth = sample.resident_kb - self.samples[0].resident_kb
        answer = ("did NOT answer" if sample.answer_seconds is None
                  else f"answered in {sample.answer_seconds:.2f} s")
        return (f"{sample.label}: {sample.deliveries} deliveries, {sample.refreshes} refreshes, "
                f"{self.page_loads()} page loads, {sample.seconds:.0f} s: resident "
                f"{sample.resident_kb / 1024:.1f} MB ({growth / 1024:+.1f} MB); window {answer}")


def shares(total: int, parts: int) -> list[int]:
    """`total` split into `parts` nearly equal whole shares."""
    return [total // parts + (k < total % parts) for k in range(parts)]


def run_soak(rig, pid: int, server: DataServer, work: Path, deliveries: int, refreshes: int,
             rounds: int, report=print) -> Soak:
    """The monitor of process `pid`, started with soak_settings against `server`, takes the
    deliveries and refreshes in `rounds`, after a warm-up that the counts leave out; the
    memory is sampled after the warm-up and after each round."""
    soak = Soak(rig, pid, server, work, report)
    if not soak.window_answers():
        soak.problems.append("the start-up readings never came")
        return soak
    soak.deliver(WARM_UP_DELIVERIES)
    soak.refresh(WARM_UP_REFRESHES)
    soak.start_counting()
    for number, (batch, cycles) in enumerate(zip(shares(deliveries, rounds),
                                                 shares(refreshes, rounds)), 1):
        soak.deliver(batch)
        if not soak.window_answers():
            soak.problems.append(f"round {number}: the last delivery is not shown")
        soak.refresh(cycles)
        soak.sample("end" if number == rounds else f"round {number}")
        if soak.problems:
            break
    return soak


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--deliveries", type=int, default=1000)
    parser.add_argument("--refreshes", type=int, default=100)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--bound-mb", type=float, default=5)
    parser.add_argument("--build", type=Path, default=BUILD_DIR)
    args = parser.parse_args()

    with installed_monitor(args.build, "zorbit-soak-") as (work, server, folder):
        publish_pages(folder, server)
        (folder / "zorbit2.ini").write_bytes(
            soak_settings(server.url("")).replace("\n", "\r\n").encode("cp1250"))
        with WineRig(args.build, work / "wine") as rig:
            monitor = rig.start(folder / "zorbit2.exe", cwd=folder)
            soak = run_soak(rig, monitor.pid, server, work, args.deliveries, args.refreshes,
                            args.rounds)
            rig.stop_programs_under(folder)
        summarize(soak, args.bound_mb)
    if soak.problems:
        sys.exit(1)


def summarize(soak: Soak, bound_mb: float) -> None:
    """Prints the figures of the whole run, and counts too much growth as a problem."""
    if soak.refresh_ms:
        ordered = sorted(soak.refresh_ms)
        print(f"refresh cycle, update button to reading shown: median "
              f"{ordered[len(ordered) // 2]:.0f} ms, slowest {ordered[-1]:.0f} ms")
    print(f"readings requests the data server answered: {soak.readings_requests()}")
    if len(soak.samples) >= 2:
        growth_mb = soak.growth_kb() / 1024
        print(f"memory growth from start to end: {growth_mb:+.1f} MB (bound {bound_mb} MB)")
        if growth_mb > bound_mb:
            soak.problems.append(f"memory grew by {growth_mb:.1f} MB")
    for problem in soak.problems:
        print(f"PROBLEM: {problem}")

if __name__ == "__main__":
    main()
