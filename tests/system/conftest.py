"""Shared fixtures of the system tests: one Wine rig per run, a fresh program folder per test."""

from __future__ import annotations

import os
import shutil
from pathlib import Path

import pytest

from wine_rig import WineRig

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("ZORBIT_WIN_BUILD", ROOT / "build" / "win64"))
PROGRAMS = {
    "zorbit2.exe": BUILD_DIR / "monitor" / "zorbit2.exe",
    "gorlan.exe": BUILD_DIR / "downloader" / "gorlan.exe",
}


@pytest.fixture(scope="session")
def rig(tmp_path_factory):
    missing = [str(path) for path in PROGRAMS.values() if not path.exists()]
    if missing:
        pytest.fail(f"build the Windows programs first: {', '.join(missing)}")
    with WineRig(BUILD_DIR, tmp_path_factory.mktemp("wine")) as wine:
        yield wine


@pytest.fixture
def install_dir(tmp_path) -> Path:
    """A folder laid out as the programs are installed: both executables and Data beside them."""
    target = tmp_path / "Zorbit2"
    target.mkdir()
    for name, built in PROGRAMS.items():
        shutil.copy2(built, target / name)
    shutil.copytree(ROOT / "Data", target / "Data")
    return target
