"""Where the repository and its Windows build lie, and what of the build the tests run."""

from __future__ import annotations

import os
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("ZORBIT_WIN_BUILD", ROOT / "build" / "win64"))
# Screenshots and pictures the tests keep, for checking the layout by eye.
ARTIFACTS = ROOT / "build" / "test-artifacts"
PROGRAMS = {
    "zorbit2.exe": BUILD_DIR / "monitor" / "zorbit2.exe",
    "gorlan.exe": BUILD_DIR / "downloader" / "gorlan.exe",
}
# The installation folder as the build lays it out and a release packs it.
INSTALLATION = BUILD_DIR / "Zorbit2"
# The same programs built as their next release (1.0.2.0 and 1.1.2.0), to be offered as updates.
NEXT_RELEASE = {name: BUILD_DIR / "next_release" / name for name in PROGRAMS}
LATER_RELEASE = {name: BUILD_DIR / "later_release" / name for name in PROGRAMS}
