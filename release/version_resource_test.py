"""The programs' version resources read back as Windows shows them: every string as the release's
settings give it, with quote marks and backslashes of the settings kept."""

from __future__ import annotations

import dataclasses
import subprocess
from pathlib import Path

import pytest

from harness.build import BUILD_DIR, PROGRAMS, ROOT
from release import version_resource
from scripts.make_release import Settings

TEMPLATES = {"zorbit2.exe": ROOT / "monitor" / "zorbit2.rc.in",
             "gorlan.exe": ROOT / "downloader" / "gorlan.rc.in"}
# What each program says of itself, whatever the settings.
OWN_STRINGS = {
    "zorbit2.exe": {"FileDescription": "Zorbit2 – monitor online teploměrů",
                    "InternalName": "zorbit2", "OriginalFilename": "zorbit2.exe",
                    "ProductName": "Zorbit2"},
    "gorlan.exe": {"Comments": 'Nápovědu spustíte napsáním "gorlan help" (bez uvozovek)',
                   "FileDescription": "Gorlan – stahovač pro Zorbit2",
                   "InternalName": "gorlan", "OriginalFilename": "gorlan.exe",
                   "ProductName": "Gorlan"},
}
CZECH_IN_CP1250 = "040504E2"


@pytest.fixture(scope="module")
def settings() -> Settings:
    return Settings.read(BUILD_DIR)


def version_of(program: str, settings: Settings) -> str:
    return settings.monitor_version if program == "zorbit2.exe" else settings.downloader_version


def assert_resource_follows(resource: version_resource.VersionResource, program: str,
                            settings: Settings) -> None:
    version = version_of(program, settings)
    assert resource.strings == {CZECH_IN_CP1250: {
        **OWN_STRINGS[program], "CompanyName": settings.publisher,
        "LegalCopyright": settings.copyright, "FileVersion": version, "ProductVersion": version}}
    assert (resource.file_version, resource.product_version) == (version, version)
    assert resource.translations == [(0x0405, 1250)]


@pytest.mark.parametrize("program", PROGRAMS)
def test_a_built_program_carries_the_release_settings(program, settings):
    assert_resource_follows(version_resource.read(PROGRAMS[program]), program, settings)


def program_with_settings(template: Path, settings: Settings, version: str, work: Path) -> Path:
    """A program of nothing but the resource script the build writes from `template` with
    these settings, compiled and linked as the build does."""
    script = work / "version.cmake"
    script.write_text(f'include("{ROOT}/cmake/program_version.cmake")\n'
                      f'zorbit_version_script("{template}" "{work}/program.rc" {version})\n')
    subprocess.run(["cmake", f"-DZORBIT_PUBLISHER={settings.publisher}",
                    f"-DZORBIT_COPYRIGHT={settings.copyright}",
                    f"-DZORBIT_PROGRAM_ICON_FILE={settings.icon}", "-P", str(script)],
                   check=True, capture_output=True)
    compiled = subprocess.run(["x86_64-w64-mingw32-windres", "-O", "coff", "-I", str(ROOT),
                               str(work / "program.rc"), str(work / "program.res")],
                              capture_output=True, text=True)
    assert compiled.returncode == 0 and not compiled.stderr, compiled.stderr
    (work / "main.c").write_text("int main(void) { return 0; }\n")
    subprocess.run(["x86_64-w64-mingw32-gcc", "-o", str(work / "program.exe"),
                    str(work / "main.c"), str(work / "program.res")], check=True)
    return work / "program.exe"


@pytest.mark.parametrize("program", PROGRAMS)
def test_quotes_and_backslashes_of_the_settings_reach_the_resource(program, settings, tmp_path):
    quoting = dataclasses.replace(settings, publisher='Tým "Zorbit" \\ Plzeň',
                                  copyright='© 2026 "Tým Zorbit"\\')
    built = program_with_settings(TEMPLATES[program], quoting, version_of(program, settings),
                                  tmp_path)
    assert_resource_follows(version_resource.read(built), program, quoting)
