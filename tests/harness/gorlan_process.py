"""gorlan.exe of one test's installation, started the way the monitor starts it: from the
installation folder, which is its current directory."""

from __future__ import annotations

import subprocess
from pathlib import Path

from harness.boxes import answer_box

# Every command ends in seconds, or in about 30 s when a server keeps silent; a start that
# outlives this bound hangs.
ENDS_WITHIN = 90


class Gorlan:
    def __init__(self, rig, install_dir: Path):
        self.rig = rig
        self.install_dir = install_dir
        self.exe = install_dir / "gorlan.exe"

    def run(self, *args: str, cwd: Path | None = None) -> subprocess.CompletedProcess:
        """Runs a command that shows no box; it must end by itself (a box would hold it)."""
        return self.rig.run(self.exe, *args, cwd=cwd or self.install_dir, timeout=ENDS_WITHIN)

    def start(self, *args: str, cwd: Path | None = None) -> subprocess.Popen:
        return self.rig.start(self.exe, *args, cwd=cwd or self.install_dir)

    def answer(self, process: subprocess.Popen, caption: str, wait: float = 15.0,
               before_answer=None) -> dict | None:
        """The box the command shows (see boxes.answer_box), answered with OK; the process
        then ends, or this raises."""
        box = answer_box(self.rig, caption, wait=wait, before_answer=before_answer)
        if box is not None:
            process.wait(timeout=ENDS_WITHIN)
        return box
