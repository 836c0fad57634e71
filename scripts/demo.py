"""Starts the sample data server and runs the monitor under Wine, as a user would see it.

On the user's X display the monitor runs until it is closed. Without one, it runs on a private
Xvfb for a few seconds, a screenshot is taken and its path printed.
"""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

from harness.build import ROOT
from harness.wine_rig import WineRig

BUILD = ROOT / "build" / "win64"
DEMO = ROOT / "build" / "demo"
# The monitor's default data server.
SERVER_PORT = 8765


def install(target: Path) -> None:
    """Fresh programs and definition files from the build's installation folder; the user's
    settings files stay."""
    target.mkdir(parents=True, exist_ok=True)
    shutil.rmtree(target / "Data", ignore_errors=True)
    for shipped in (BUILD / "Zorbit2").iterdir():
        if shipped.is_dir():
            shutil.copytree(shipped, target / shipped.name)
        elif not (shipped.suffix == ".ini" and (target / shipped.name).exists()):
            shutil.copy2(shipped, target)


def start_data_server() -> subprocess.Popen:
    server = subprocess.Popen(
        [sys.executable, "-m", "tools.dataserver.server", "--port", str(SERVER_PORT)],
        cwd=ROOT, stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline().strip()
    if not line.startswith("listening on"):
        server.kill()
        sys.exit(f"the sample data server did not start (is port {SERVER_PORT} free?)")
    print(f"Sample data server: {line.split()[-1]}")
    return server


def user_display() -> str | None:
    display = os.environ.get("DISPLAY")
    if display and subprocess.run(["xdpyinfo"], env={"DISPLAY": display}, capture_output=True).returncode == 0:
        return display
    return None


def main() -> None:
    folder = DEMO / "Zorbit2"
    install(folder)
    server = start_data_server()
    display = user_display()
    try:
        with WineRig(BUILD, DEMO / "wine", display=display) as rig:
            monitor = rig.start(folder / "zorbit2.exe", cwd=folder)
            if display:
                print(f"Zorbit2 runs on display {display}; close its window to end.")
                monitor.wait()
                return
            time.sleep(8)
            shot = rig.screenshot(DEMO / "zorbit2.png")
            print(f"No X display: Zorbit2 ran on a private one. Screenshot: {shot}")
    finally:
        server.terminate()
        server.wait(timeout=10)


if __name__ == "__main__":
    main()
