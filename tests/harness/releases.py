"""A release made as scripts/release.sh makes one, into a folder of the test's. It builds in
the release's own build folder, which the release made before the tests leaves up to date, so
that it costs seconds."""

from __future__ import annotations

import contextlib
import io
import os
import zipfile
from dataclasses import dataclass
from pathlib import Path

import pytest

from harness.build import ROOT
from scripts import make_release


def release_key() -> Path:
    """The key the release before the tests was made with: ZORBIT_RELEASE_KEY, as
    scripts/test.sh gives it, or the build's test key. Another one would build the programs
    again, with another key in them."""
    return Path(os.environ.get("ZORBIT_RELEASE_KEY") or ROOT / "build" / "keys" / "private.pem")


@dataclass
class MadeRelease:
    printed: str
    folder: Path  # the installation folder, unpacked from the zip
    installer: Path
    updates: Path


def make_release_into(target: Path, environment: dict[str, str | None],
                      *overrides: str) -> MadeRelease:
    """Makes a release into `target`/release with the environment changed as given (None
    removes a variable) and the settings overridden, and unpacks its zip into `target`."""
    if not (make_release.BUILD / "release.json").exists():
        pytest.fail("make the release first: ZORBIT_RELEASE_KEY=KEY bash scripts/release.sh")
    printed = io.StringIO()
    with pytest.MonkeyPatch.context() as patch:
        patch.setattr(make_release, "RELEASE", target / "release")
        patch.setenv("ZORBIT_RELEASE_KEY", str(release_key()))
        for name, value in environment.items():
            if value is None:
                patch.delenv(name, raising=False)
            else:
                patch.setenv(name, value)
        with contextlib.redirect_stdout(printed):
            make_release.main(list(overrides))
    version = make_release.Settings.read(make_release.BUILD).monitor_version
    with zipfile.ZipFile(target / "release" / f"Zorbit2-{version}.zip") as archive:
        archive.extractall(target)
    return MadeRelease(printed.getvalue(), target / "Zorbit2",
                       target / "release" / f"Zorbit2-{version}-setup.exe",
                       target / "release" / "update")
