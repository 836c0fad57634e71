"""Shared fixtures of the system tests: one Wine rig per run, a fresh program folder per test."""

from __future__ import annotations

import shutil
from functools import partial
from pathlib import Path

import pytest

from harness.build import BUILD_DIR, INSTALLATION, LATER_RELEASE, NEXT_RELEASE, PROGRAMS, ROOT
from harness.data_server import DataServer
from harness.gorlan_process import Gorlan
from harness.ini_text import write_ini
from harness.signing import sign as sign_with_key
from harness.tool_clients import StubReceiver, clipboard_bytes, hold_file
from harness.wine_rig import WineRig
from verification_cases import unknown_key


@pytest.fixture(scope="session")
def rig(tmp_path_factory):
    built = [*PROGRAMS.values(), *NEXT_RELEASE.values(), *LATER_RELEASE.values()]
    missing = [str(path) for path in built if not path.exists()]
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
    shutil.copytree(INSTALLATION / "Data", target / "Data")
    return target


@pytest.fixture(scope="session")
def update_key() -> Path:
    """The private test key whose public half scripts/build.sh builds into the programs."""
    key = ROOT / "build" / "keys" / "private.pem"
    if not key.exists():
        pytest.fail(f"no test signing key {key}: run scripts/build.sh")
    return key


# --- the downloader's tests: its servers, its receiver, its settings ---------------------

@pytest.fixture
def data_server(tmp_path):
    """The sample data server on a free port, publishing from a copy of its site."""
    server = DataServer(tmp_path / "site")
    yield server
    server.stop()


@pytest.fixture
def gorlan(rig, install_dir, tmp_path):
    yield Gorlan(rig, install_dir)
    # What it started through the shell (runme, aktpl) is no child of the rig's.
    rig.stop_programs_under(tmp_path)


@pytest.fixture
def gorlan_ini(install_dir):
    """Writes gorlan.ini as installed, with Program=Zorbit2, plus the keys given."""
    def write(**keys: str) -> Path:
        path = install_dir / "gorlan.ini"
        write_ini(path, {"Main": {"Program": "Zorbit2", **keys}})
        return path
    return write


@pytest.fixture
def receivers(rig, tmp_path):
    """Starts stub receivers (harness.tool_clients.StubReceiver) and stops them after the test."""
    started: list[StubReceiver] = []

    def start(**options) -> StubReceiver:
        started.append(StubReceiver(rig, tmp_path / f"receiver{len(started)}.log", **options))
        return started[-1]

    yield start
    for receiver in started:
        rig.stop(receiver.process)


@pytest.fixture
def clipboard(rig):
    """Reads the clipboard's text bytes (None when it holds no text)."""
    return lambda: clipboard_bytes(rig)


@pytest.fixture
def held_files(rig):
    """Holds files open as a running program would (harness.tool_clients.hold_file) until
    released or until the test ends."""
    holders = []

    def hold(path: Path, **options):
        holders.append(hold_file(rig, path, **options))
        return holders[-1]

    yield hold
    for holder in holders:
        rig.stop(holder)


@pytest.fixture
def sign(update_key):
    """harness.signing.sign with the test key."""
    return partial(sign_with_key, update_key)


# --- the monitor's tests ------------------------------------------------------------------

@pytest.fixture
def monitor(rig, install_dir, tmp_path):
    """Starts the installed monitor with the settings given, its downloader set up as
    installed (it looks for the window captioned Zorbit2)."""
    shutil.copy2(INSTALLATION / "gorlan.ini", install_dir)
    started = []

    def start(settings: str | None, env: dict[str, str] | None = None):
        """With settings None, the monitor starts with the settings file as it stands."""
        if settings is not None:
            (install_dir / "zorbit2.ini").write_bytes(
                settings.replace("\n", "\r\n").encode("cp1250"))
        started.append(rig.start(install_dir / "zorbit2.exe", cwd=install_dir, env=env))
        return started[-1]

    yield start
    for process in started:
        rig.stop(process)
    # The downloaders it started through the shell are no children of the rig's.
    rig.stop_programs_under(tmp_path)


# --- the table of downloaded files the programs' check must tell apart -------------------

@pytest.fixture(scope="session")
def signing_keys(update_key, tmp_path_factory) -> dict[str, Path]:
    """The keys the rows of verification_cases.CASES sign with: "test", the one built into
    the programs, and "other", one they do not know."""
    return {"test": update_key, "other": unknown_key(tmp_path_factory.mktemp("other_key"))}
