"""The floor the benchmarks set their figures against: what starting a program costs a Windows
program under the same Wine (tools/launch_timer: through the shell, as the monitor starts the
downloader, and through CreateProcess), and what it costs this script from the Linux side; and
what the platform adds for a program that, like the downloader, finds a window and fetches an
address through WinINet (tools/empty_program's options)."""

from __future__ import annotations

import json
import statistics
import time
from dataclasses import dataclass
from pathlib import Path

from harness.tool_clients import tool
from harness.wine_rig import windows_path

# Under Wine a program started right after another has ended starts some 50 ms later than
# one started a moment afterwards; every timed launch waits this long first.
SETTLE_SECONDS = 0.1
PATIENCE_SECONDS = 30
WAYS = ("shell", "process")


def size_limits(build: Path) -> dict[str, int]:
    """Each program's size limit in bytes, as the build took them from the release settings."""
    return json.loads((build / "release.json").read_text(encoding="utf-8"))["size_limits"]


def size_line(build: Path, program: Path) -> str:
    size, limit = program.stat().st_size, size_limits(build)[program.name]
    return f"{program.name}: {size} bytes ({size / limit:.0%} of its {limit}-byte limit)"


def timed_starts(rig, way: str, runs: int, program: Path, *args: str) -> list[tuple[float, float]]:
    """Starts `program` `runs` times from inside Wine, one after another, and returns each
    run's moments of start and end (milliseconds on the clock of tools/timing)."""
    result = rig.run(tool(rig, "launch_timer"), way, str(runs), windows_path(program), *args,
                     timeout=PATIENCE_SECONDS * (runs + 1))
    if result.returncode != 0:
        raise RuntimeError(f"launch_timer failed: {result.stderr.strip()}")
    return [(float(start), float(end))
            for start, end in (line.split() for line in result.stdout.splitlines())]


def time_empty_program_from_linux(rig, program: Path) -> float:
    """Seconds from this script's launch of `program` under Wine to its end."""
    time.sleep(SETTLE_SECONDS)
    start = time.monotonic()
    process = rig.start(program)
    process.wait(timeout=PATIENCE_SECONDS)
    elapsed = time.monotonic() - start
    rig.stop(process)
    return elapsed


def median_run(rig, way: str, runs: int, warm_up: int, program: Path, *args: str) -> float:
    starts = timed_starts(rig, way, warm_up + runs, program, *args)[warm_up:]
    return statistics.median(end - start for start, end in starts)


@dataclass
class Floor:
    """Median milliseconds from a start to the end of an empty program: by way of starting,
    and, started through the shell, when it finds a window and when it also fetches."""
    shell: float
    process: float
    linux: float
    window: float
    fetch: float

    @classmethod
    def measure(cls, rig, runs: int, warm_up: int, address: str) -> "Floor":
        """`address`: what the fetching empty program reads, the readings the downloader
        would."""
        empty = tool(rig, "empty_program")
        linux = [time_empty_program_from_linux(rig, empty) for _ in range(warm_up + runs)]
        return cls(median_run(rig, "shell", runs, warm_up, empty),
                   median_run(rig, "process", runs, warm_up, empty),
                   1000 * statistics.median(linux[warm_up:]),
                   median_run(rig, "shell", runs, warm_up, empty, "--find-window"),
                   median_run(rig, "shell", runs, warm_up, empty, "--find-window", "--fetch",
                              address))

    def lines(self) -> list[str]:
        return [f"an empty program started and ended, median: through the shell in Wine "
                f"{self.shell:.1f} ms, through CreateProcess in Wine {self.process:.1f} ms, "
                f"from the Linux side {self.linux:.1f} ms",
                f"the same through the shell, finding a window: {self.window:.1f} ms "
                f"(the windowing system's start: {self.window - self.shell:+.1f} ms); finding "
                f"a window and fetching the readings through WinINet: {self.fetch:.1f} ms "
                f"(WinINet: {self.fetch - self.window:+.1f} ms)"]

    def ratios(self, figure_ms: float) -> str:
        return (f"{figure_ms / self.shell:.2f} of the shell start, "
                f"{figure_ms / self.process:.2f} of CreateProcess, "
                f"{figure_ms / self.linux:.2f} of the Linux-side start, "
                f"{figure_ms / self.fetch:.2f} of the empty program that finds a window and "
                f"fetches")
