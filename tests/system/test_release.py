"""The release as a Windows user takes it: the installer run silently and through its pages,
an upgrade over an older installation, the uninstaller, the portable zip, and a self-update
from the update files the release publishes; the entry winget finds the installed program by,
and the installer's reading of a definition file's date, which the Scoop manifest repeats. Made
by scripts/release.sh before the tests."""

from __future__ import annotations

import dataclasses
import os
import re
import shutil
import subprocess
import zipfile
from pathlib import Path

import pytest
import yaml

from harness.build import INSTALLATION, NEXT_RELEASE, ROOT
from harness.data_server import DataServer
from harness.dated_files import DATED_FILES
from harness.installation import (BROWSER_EMULATION_KEY, INSTALLER_CAPTION, MONITOR_FILE,
                                  NEWEST_BROWSER_ENGINE, RUN_KEY, RUN_VALUE, UNINSTALL_KEY,
                                  UNINSTALLER_CAPTION, files_in, installed_folder, keys,
                                  registry_value, registry_values, remove_installation,
                                  set_browser_engine, start_menu_shortcut, windows_folder)
from harness.monitor_window import answer, readings_shown, shown_form
from harness.probe_client import message_box
from harness.updates import MONITOR_QUESTION, NEXT_MONITOR, check_from_help_menu
from scripts import make_release, package_manifests

# The address a first start asks, as the release's settings give it by default.
DEFAULT_SERVER_PORT = 8765
# What the installer adds to the installation folder it packs.
INSTALLER_OWN = {"uninstall.exe", "Zorbit2.lnk"}


@dataclasses.dataclass
class Release:
    version: str
    archive: Path
    installer: Path
    updates: Path

    def folder_files(self) -> dict[str, bytes]:
        """The installation folder the zip holds, by path below it."""
        with zipfile.ZipFile(self.archive) as archive:
            return {name.removeprefix("Zorbit2/"): archive.read(name)
                    for name in archive.namelist() if not name.endswith("/")}


@pytest.fixture(scope="module")
def release() -> Release:
    settings_file = make_release.BUILD / "release.json"
    if not settings_file.exists():
        pytest.fail("make the release first: ZORBIT_RELEASE_KEY=KEY bash scripts/release.sh")
    version = make_release.Settings.read(settings_file.parent).monitor_version
    found = Release(version, make_release.RELEASE / f"Zorbit2-{version}.zip",
                    make_release.RELEASE / f"Zorbit2-{version}-setup.exe",
                    make_release.RELEASE / "update")
    missing = [str(path) for path in (found.archive, found.installer, found.updates)
               if not path.exists()]
    if missing:
        pytest.fail(f"the release lacks {', '.join(missing)}: run scripts/release.sh")
    return found


@pytest.fixture(scope="module")
def next_installer(release, tmp_path_factory) -> Path:
    """The installer of the next release, made as the release command makes one, of the next
    release's programs."""
    work = tmp_path_factory.mktemp("next")
    newer = work / "Zorbit2"
    shutil.copytree(INSTALLATION, newer)
    for name, program in NEXT_RELEASE.items():
        shutil.copy2(program, newer / name)
    settings = dataclasses.replace(make_release.Settings.read(make_release.BUILD),
                                   monitor_version=NEXT_MONITOR)
    return make_release.make_installer(newer, settings, work / "next-setup.exe", work / "nsis")


@pytest.fixture
def clean_installation(rig):
    remove_installation(rig)
    yield installed_folder(rig)
    remove_installation(rig)


@pytest.fixture
def default_server(tmp_path):
    """The sample data server where a first start looks for it."""
    server = DataServer(tmp_path / "site", "--port", str(DEFAULT_SERVER_PORT))
    yield server
    server.stop()


@pytest.fixture
def start_monitor(rig):
    """Starts the monitor of an installation folder from that folder, as its shortcut does; it
    is stopped afterwards unless something else ended it."""
    started = []

    def start(folder: Path):
        started.append(rig.start(folder / "zorbit2.exe", cwd=folder))
        return started[-1]

    yield start
    for monitor in started:
        rig.stop(monitor)


@pytest.fixture
def unpacked(rig, release, tmp_path):
    """The zip unpacked into a fresh folder; what runs from it is stopped afterwards."""
    with zipfile.ZipFile(release.archive) as archive:
        archive.extractall(tmp_path / "unpacked")
    folder = tmp_path / "unpacked" / "Zorbit2"
    yield folder
    rig.stop_programs_under(folder)


def icon_images(icon: Path) -> list[bytes]:
    data = icon.read_bytes()
    count = int.from_bytes(data[4:6], "little")
    entries = [data[6 + 16 * n:22 + 16 * n] for n in range(count)]
    return [data[int.from_bytes(e[12:16], "little"):][:int.from_bytes(e[8:12], "little")]
            for e in entries]


def test_the_installer_names_its_version_and_publisher_and_shows_the_programs_icon(release):
    resources = subprocess.run(
        ["x86_64-w64-mingw32-windres", "-i", str(release.installer), "-O", "rc"],
        capture_output=True, text=True, check=True).stdout
    for value in (f'"ProductVersion", "{release.version}"', f'"FileVersion", "{release.version}"',
                  '"ProductName", "Zorbit2"', '"CompanyName", L"T\\375m Zorbit"',
                  '"FileDescription", L"Instalace programu Zorbit2'):
        assert f"VALUE {value}" in resources
    assert re.search(r'VALUE "LegalCopyright", L"\\251 20\d\d T\\375m Zorbit"', resources)
    icon = make_release.Settings.read(make_release.BUILD).icon
    installer = release.installer.read_bytes()
    assert any(image in installer for image in icon_images(icon))


def install_silently(rig, installer: Path, *options: str) -> None:
    result = rig.run(installer, "/S", *options, timeout=180)
    assert result.returncode == 0, result.stderr[-2000:]


def readings_requested(server: DataServer) -> list[str]:
    return [path for path in server.requests() if path.startswith(("/online/", "//online/"))]


def uninstalled(rig) -> bool:
    """The uninstaller runs as a copy of itself and returns at once: its end is its entry's."""
    return registry_value(rig, UNINSTALL_KEY, "DisplayVersion") is None


def test_a_silent_install_lays_out_the_release_and_its_uninstall_removes_it(
        rig, release, clean_installation, default_server, start_monitor):
    folder = clean_installation
    install_silently(rig, release.installer)

    installed = files_in(folder)
    assert INSTALLER_OWN <= installed.keys()
    assert {name: data for name, data in installed.items() if name not in INSTALLER_OWN} == \
        release.folder_files()
    assert b"Program=Zorbit2" in installed["gorlan.ini"]
    assert start_menu_shortcut(rig).is_file()
    assert registry_value(rig, RUN_KEY, RUN_VALUE) is None
    location = windows_folder(rig, folder)
    entry = registry_values(rig, UNINSTALL_KEY)
    assert entry == {
        "DisplayName": "Zorbit2", "DisplayVersion": release.version, "Publisher": "Tým Zorbit",
        "DisplayIcon": f"{location}\\zorbit2.exe,0", "InstallLocation": location,
        "UninstallString": f'"{location}\\uninstall.exe"',
        "QuietUninstallString": f'"{location}\\uninstall.exe" /S',
        "NoModify": 1, "NoRepair": 1, "EstimatedSize": entry["EstimatedSize"]}
    assert entry["EstimatedSize"] * 1024 >= sum(map(len, installed.values())) * 0.9
    # What winget knows the installed program by: the key's name and its values.
    winget = yaml.safe_load((make_release.RELEASE / "winget" /
                             f"{package_manifests.PACKAGE_IDENTIFIER}.installer.yaml")
                            .read_text(encoding="utf-8"))
    assert UNINSTALL_KEY.rsplit("\\", 1)[1] == winget["ProductCode"]
    assert winget["AppsAndFeaturesEntries"] == [{
        "DisplayName": entry["DisplayName"], "Publisher": entry["Publisher"],
        "DisplayVersion": entry["DisplayVersion"], "ProductCode": winget["ProductCode"]}]
    # The monitor's pane, the system's browser control, in its newest engine.
    assert registry_value(rig, BROWSER_EMULATION_KEY, MONITOR_FILE) == NEWEST_BROWSER_ENGINE

    # A first start of the installed monitor asks the release's default data server.
    monitor = start_monitor(folder)
    assert readings_shown(rig), "the installed monitor showed no readings"
    assert readings_requested(default_server)

    # Silent, the uninstaller ends the running monitor and keeps the settings, and another
    # program's engine.
    set_browser_engine(rig, "jiny.exe", 9000)
    rig.start(folder / "uninstall.exe", "/S")
    assert rig.wait_until(lambda: uninstalled(rig), timeout=90, interval=1)
    assert monitor.poll() is not None, "the monitor was left running"
    assert set(files_in(folder)) <= {"zorbit2.ini", "gorlan.ini"}
    assert "gorlan.ini" in files_in(folder)
    assert not start_menu_shortcut(rig).exists()
    assert registry_values(rig, BROWSER_EMULATION_KEY) == {"jiny.exe": 9000}
    set_browser_engine(rig, "jiny.exe", None)


def test_the_pages_install_with_the_autostart_chosen_and_the_monitor_runs_at_logon(
        rig, release, clean_installation, default_server, tmp_path):
    folder = clean_installation
    rig.start(release.installer)
    keys(rig, INSTALLER_CAPTION, "Vítejte", "Return")
    keys(rig, INSTALLER_CAPTION, "Volba umístění instalace", "Return")  # the folder offered
    # The option, then "Instalovat".
    keys(rig, INSTALLER_CAPTION, "Spouštět Zorbit2 po přihlášení", "alt+s", "Return")
    # "Dokončit", with "Spustit Zorbit2" ticked.
    keys(rig, INSTALLER_CAPTION, "&Dokončit", "Return")

    assert readings_shown(rig), "the monitor started by the installer showed no readings"
    command = registry_value(rig, RUN_KEY, RUN_VALUE)
    location = windows_folder(rig, folder)
    assert command == (r'"C:\windows\system32\rundll32.exe" shell32.dll,ShellExec_RunDLL '
                       f'"{location}\\Zorbit2.lnk"')

    # At logon the command runs from wherever the session is, and finds the definition files.
    rig.stop_programs_under(location)
    program, entry, shortcut = re.fullmatch(r'"([^"]+)" (\S+) "([^"]+)"', command).groups()
    rig.start(Path(program), entry, shortcut, cwd=tmp_path)
    assert readings_shown(rig), "the monitor started at logon showed no readings"


def test_an_upgrade_keeps_the_users_settings_and_the_definitions_updated_since(
        rig, release, clean_installation, next_installer, default_server, start_monitor):
    folder = clean_installation
    install_silently(rig, release.installer)
    settings = "[Obecne]\r\nServer=http://127.0.0.1:8765/\r\nPoznámka=uživatelova\r\n"
    (folder / "zorbit2.ini").write_bytes(settings.encode("cp1250"))
    # The older monitor is running, as it would be; the installer ends it to replace it.
    running = start_monitor(folder)
    assert readings_shown(rig), "the installed monitor showed no readings"
    # The user's proxy: the sample server, which also answers as one, so that the downloads
    # the running monitor still starts go through.
    downloader_settings = folder / "gorlan.ini"
    downloader_settings.write_bytes(downloader_settings.read_bytes().rstrip(b"\r\n")
                                    + b"\r\nIP=127.0.0.1\r\nPort=8765\r\n")
    # The thermometers were updated from the data server; the pages are older than shipped.
    tpl, pwc = folder / "Data" / "tpl.ini", folder / "Data" / "pwc.ini"
    tpl.write_bytes(re.sub(rb"D=[\d.]+", b"D=1.1.2099", tpl.read_bytes()))
    pwc.write_bytes(re.sub(rb"D=[\d.]+", b"D=1.1.2000", pwc.read_bytes()))
    kept = {name: data for name, data in files_in(folder).items()
            if name in ("zorbit2.ini", "gorlan.ini", "Data/tpl.ini")}

    install_silently(rig, next_installer)

    assert running.poll() is not None, "the older monitor was left running"
    upgraded = files_in(folder)
    assert registry_value(rig, UNINSTALL_KEY, "DisplayVersion") == NEXT_MONITOR
    for name, program in NEXT_RELEASE.items():
        assert upgraded[name] == program.read_bytes()
    assert {name: upgraded[name] for name in kept} == kept
    assert upgraded["Data/pwc.ini"] == (INSTALLATION / "Data" / "pwc.ini").read_bytes()


def test_an_upgrade_while_a_program_is_in_use_changes_nothing(
        rig, release, clean_installation, next_installer, held_files):
    folder = clean_installation
    install_silently(rig, release.installer)
    before = files_in(folder)
    # Held as a running downloader holds its program: it can be read, not written.
    held_files(folder / "gorlan.exe", share_read=True)

    refused = rig.run(next_installer, "/S", timeout=180)
    assert refused.returncode != 0
    assert files_in(folder) == before
    assert registry_value(rig, UNINSTALL_KEY, "DisplayVersion") == release.version


@pytest.mark.parametrize("remove_settings", [True, False], ids=["settings removed", "kept"])
def test_the_uninstaller_ends_the_monitor_then_asks_about_the_settings(
        rig, release, clean_installation, default_server, start_monitor, remove_settings):
    folder = clean_installation
    install_silently(rig, release.installer, "/AUTOSTART=1")
    (folder / "zorbit2.ini").write_bytes(b"[Obecne]\r\nServer=http://127.0.0.1:8765/\r\n")
    monitor = start_monitor(folder)
    assert shown_form(rig), "the installed monitor did not start"

    rig.start(folder / "uninstall.exe")
    keys(rig, UNINSTALLER_CAPTION, "&Odinstalovat", "Return")
    question = message_box(rig, f"{UNINSTALLER_CAPTION} {release.version}", wait=60)
    assert question and question["text"].startswith(
        "Odstranit i vaše nastavení programů Zorbit2 a Gorlan (zorbit2.ini, gorlan.ini)?")
    assert monitor.poll() is not None, "the question came while the monitor still ran"
    message_box(rig, question["caption"], press="Ano" if remove_settings else "Ne")
    keys(rig, UNINSTALLER_CAPTION, "&Zavřít", "Return")
    assert rig.wait_until(lambda: uninstalled(rig), timeout=60, interval=1)

    left = set(files_in(folder)) if folder.exists() else set()
    assert left == (set() if remove_settings else {"zorbit2.ini", "gorlan.ini"})
    assert remove_settings != folder.exists()
    assert not start_menu_shortcut(rig).exists()
    assert registry_value(rig, RUN_KEY, RUN_VALUE) is None


def test_the_zip_unpacked_into_a_fresh_folder_runs(rig, release, unpacked, default_server,
                                                   start_monitor):
    assert files_in(unpacked) == release.folder_files()
    set_browser_engine(rig, MONITOR_FILE, None)
    start_monitor(unpacked)
    assert readings_shown(rig), "the unpacked monitor showed no readings"
    assert readings_requested(default_server)
    # Without an installer, the monitor asks for its pane's engine itself.
    assert registry_value(rig, BROWSER_EMULATION_KEY, MONITOR_FILE) == NEWEST_BROWSER_ENGINE


def release_key(update_key: Path) -> Path:
    """The private key the release was signed with: ZORBIT_RELEASE_KEY, as scripts/test.sh
    gives it, or the build's test key."""
    key = Path(os.environ.get("ZORBIT_RELEASE_KEY") or update_key)
    public = subprocess.run(["openssl", "pkey", "-in", str(key), "-pubout"], capture_output=True,
                            text=True, check=True).stdout
    if public != (make_release.WORK / "update_public_key.pem").read_text():
        pytest.fail(f"the release was made with another key than {key}: set ZORBIT_RELEASE_KEY")
    return key


def test_a_self_update_from_the_files_a_release_publishes_installs(
        rig, release, unpacked, tmp_path, update_key, start_monitor):
    assert sorted(path.name for path in release.updates.iterdir()) == [
        "gorlan.exe", "gorlan.exe.sig", "zorbit2.exe", "zorbit2.exe.sig"]
    server = DataServer(tmp_path / "site", "--monitor-version", NEXT_MONITOR)
    try:
        make_release.publish_updates([NEXT_RELEASE["zorbit2.exe"]], release_key(update_key),
                                     server.root)
        (unpacked / "zorbit2.ini").write_text(
            f"[Obecne]\r\nServer={server.url('')}\r\nCheckVer=0\r\nStartTep=0\r\n")
        first = start_monitor(unpacked)
        assert shown_form(rig) is not None
        check_from_help_menu(rig)
        answer(rig, "Ano", MONITOR_QUESTION)

        first.wait(timeout=60)
        assert shown_form(rig, wait=30), "no new monitor started"
        assert (unpacked / "zorbit2.exe").read_bytes() == NEXT_RELEASE["zorbit2.exe"].read_bytes()
    finally:
        server.stop()


# Reads the files 1.ini, 2.ini ... beside it with the installer's own function and writes their
# dates, one a line, into dates.txt.
DATE_READER = """Unicode true
Target amd64-unicode
RequestExecutionLevel user
SilentInstall silent
OutFile "dates.exe"
!include "LogicLib.nsh"
!include "WordFunc.nsh"
!include "{include}"
Section
  FileOpen $9 "$EXEDIR\\dates.txt" w
  ${{For}} $8 1 {count}
    Push "$EXEDIR\\$8.ini"
    Call DefinitionsDate
    Pop $7
    FileWrite $9 "$7$\\r$\\n"
  ${{Next}}
  FileClose $9
SectionEnd
"""


def test_the_installer_reads_a_definition_files_date_as_the_scoop_manifest_does(rig, tmp_path):
    for number, (text, _) in enumerate(DATED_FILES, start=1):
        (tmp_path / f"{number}.ini").write_bytes(text.replace("\n", "\r\n").encode("cp1250"))
    script = tmp_path / "dates.nsi"
    script.write_text(DATE_READER.format(include=ROOT / "release" / "definitions_date.nsh",
                                         count=len(DATED_FILES)), encoding="utf-8")
    subprocess.run(["makensis", "-V2", "-INPUTCHARSET", "UTF8", str(script)], check=True,
                   capture_output=True)
    assert rig.run(tmp_path / "dates.exe", timeout=60).returncode == 0
    read = (tmp_path / "dates.txt").read_text(encoding="ascii").split()
    assert [int(date) for date in read] == [date for _, date in DATED_FILES]
