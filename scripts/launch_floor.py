"""The floor the benchmarks set their figures against: what starting a program costs a Windows
program under the same Wine (tools/launch_timer: through the shell, as the monitor starts the
downloader, and through CreateProcess), and what it costs this script from the Linux side."""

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


@dataclass
class Floor:
    """Median milliseconds from a start to the end of an empty program, by way of starting."""
    shell: float
    process: float
    linux: float

    @classmethod
    def measure(cls, rig, runs: int, warm_up: int) -> "Floor":
        empty = tool(rig, "empty_program")
        medians = {}
        for way in WAYS:
            starts = timed_starts(rig, way, warm_up + runs, empty)[warm_up:]
            medians[way] = statistics.median(end - start for start, end in starts)
        linux = [time_empty_program_from_linux(rig, empty) for _ in range(warm_up + runs)]
        return cls(medians["shell"], medians["process"],
                   1000 * statistics.median(linux[warm_up:]))

    def lines(self) -> list[str]:
        return [f"an empty program started and ended, median: through the shell in Wine "
                f"{self.shell:.1f} ms, through CreateProcess in Wine {self.process:.1f} ms, "
                f"from the Linux side {self.linux:.1f} ms"]

    def ratios(self, figure_ms: float) -> str:
        return (f"{figure_ms / self.shell:.2f} of the shell start, "
                f"{figure_ms / self.process:.2f} of CreateProcess, "
                f"{figure_ms / self.linux:.2f} of the Linux-side start")
