"""The release's manifests for the Windows package managers, pointing at the release files
under the download address of the settings:

- winget/: winget's multi-file manifest of the installer (version, installer, the Czech default
  locale and the English one), naming the entry the installer writes in the list of installed
  programs, by which winget finds the installed program to list and upgrade;
- scoop/zorbit2.json: Scoop's manifest of the portable zip, which finds a newer release by the
  data server's version answer.
"""

from __future__ import annotations

import hashlib
import json
from pathlib import Path
from typing import TYPE_CHECKING

import yaml

from scripts.definition_dates import DATE_ENTRY, MAIN_SECTION

if TYPE_CHECKING:
    from scripts.make_release import Settings

PACKAGE_IDENTIFIER = "TymZorbit.Zorbit2"
PACKAGE_NAME = "Zorbit2"
# The installer's entry in the list of installed programs: the name of its key under
# ...\CurrentVersion\Uninstall, which winget takes as a nullsoft installer's product code, and
# the name shown; release/installer.nsi is given both.
PRODUCT_CODE = "Zorbit2"
DISPLAY_NAME = "Zorbit2"
WINGET_MANIFEST_VERSION = "1.10.0"
DEFAULT_LOCALE = "cs-CZ"
SHORT_DESCRIPTIONS = {
    "cs-CZ": "Monitor online teploměrů: teplota, vítr a oblačnost vzdálených meteostanic v okně "
             "i v oznamovací oblasti, s předpověďmi počasí a webkamerami",
    "en-US": "Monitor of online thermometers: the temperature, wind and cloudiness of remote "
             "weather stations in a window and in the notification area, with weather "
             "forecasts and webcams",
}
SCOOP_NAME = "zorbit2"
# What the programs rewrite in their folder and an update must keep: the monitor's and the
# downloader's settings, which are the user's own, and the definition files the monitor
# refreshes from its data server, which a release's newer ones replace.
SETTINGS_FILES = ("zorbit2.ini", "gorlan.ini")
DEFINITION_FILES = ("Data\\tpl.ini", "Data\\pwc.ini")
USER_FILES = SETTINGS_FILES + DEFINITION_FILES
# Where the data server answers which versions it publishes, and how the monitor's version
# stands in that answer ("1|1.0.1.0|...": whether it is newer, then the version).
VERSION_QUERY = "soft/newver.php?Zorbit2"
VERSION_IN_ANSWER = r"^[01]\|([0-9.]+)\|"


def sha256(path: Path) -> str:
    return hashlib.sha256(path.read_bytes()).hexdigest()


def winget_manifests(settings: Settings, installer: Path) -> dict[str, dict]:
    """The manifests by file name, each with the fields its schema requires."""
    common = {"PackageIdentifier": PACKAGE_IDENTIFIER, "PackageVersion": settings.monitor_version}
    # The installer is NSIS, whose silent and folder switches (/S, /D=) winget knows by the
    # type; it installs for the user who runs it, and over an earlier version.
    installer_manifest = {
        **common,
        "InstallerLocale": DEFAULT_LOCALE,
        "InstallerType": "nullsoft",
        "Scope": "user",
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        "UpgradeBehavior": "install",
        "ProductCode": PRODUCT_CODE,
        # As the installer writes them, so that winget knows the program it installed.
        "AppsAndFeaturesEntries": [{"DisplayName": DISPLAY_NAME, "Publisher": settings.publisher,
                                    "DisplayVersion": settings.monitor_version,
                                    "ProductCode": PRODUCT_CODE}],
        "Installers": [{"Architecture": "x64",
                        "InstallerUrl": settings.download_base + installer.name,
                        "InstallerSha256": sha256(installer).upper()}],
    }

    def locale(code: str) -> dict:
        return {**common, "PackageLocale": code, "Publisher": settings.publisher,
                "PublisherUrl": settings.homepage, "PackageName": PACKAGE_NAME,
                "PackageUrl": settings.homepage, "License": settings.license,
                "Copyright": settings.copyright, "ShortDescription": SHORT_DESCRIPTIONS[code]}

    manifests = {f"{PACKAGE_IDENTIFIER}.yaml": {**common, "DefaultLocale": DEFAULT_LOCALE,
                                                "ManifestType": "version"},
                 f"{PACKAGE_IDENTIFIER}.installer.yaml": {**installer_manifest,
                                                          "ManifestType": "installer"}}
    for code in SHORT_DESCRIPTIONS:
        kind = "defaultLocale" if code == DEFAULT_LOCALE else "locale"
        manifests[f"{PACKAGE_IDENTIFIER}.locale.{code}.yaml"] = {**locale(code),
                                                                 "ManifestType": kind}
    return {name: {**manifest, "ManifestVersion": WINGET_MANIFEST_VERSION}
            for name, manifest in manifests.items()}


def powershell_list(names: tuple[str, ...]) -> str:
    return ", ".join(f"'{name}'" for name in names)


# A definition file's date by the patterns and rule of scripts/definition_dates.py, 0 without one.
DEFINITIONS_DATE_FUNCTION = [
    "function Get-DefinitionsDate($path) {",
    "  if (!(Test-Path -LiteralPath $path)) { return 0 }",
    # Only the section's name and the date's digits count, ASCII in any single-byte code page.
    "  $text = [IO.File]::ReadAllText($path, [Text.Encoding]::GetEncoding(28591))",
    f"  $main = [regex]::Match($text, '{MAIN_SECTION}')",
    f"  $date = [regex]::Match($main.Groups[1].Value, '{DATE_ENTRY}')",
    "  if (!$date.Success) { return 0 }",
    "  $day = [int]$date.Groups[1].Value",
    "  $month = [int]$date.Groups[2].Value",
    "  $year = [int]$date.Groups[3].Value",
    "  if ($day -lt 1 -or $day -gt 31 -or $month -lt 1 -or $month -gt 12 -or $year -lt 1) {",
    "    return 0",
    "  }",
    "  return $year * 10000 + $month * 100 + $day",
    "}",
]


def scoop_manifest(settings: Settings, archive: Path) -> dict:
    """The zip unpacks to one folder, the installation folder as the installer lays it out."""
    files = powershell_list(USER_FILES)
    return {
        "version": settings.monitor_version,
        "description": SHORT_DESCRIPTIONS["en-US"],
        "homepage": settings.homepage,
        "license": settings.license,
        "architecture": {"64bit": {"url": settings.download_base + archive.name,
                                   "hash": sha256(archive)}},
        "extract_dir": settings.installation_folder.name,
        "bin": "gorlan.exe",
        # The monitor finds its definition files from its working directory, which Scoop's
        # shortcut sets to the program's folder; a shim on the path would not.
        "shortcuts": [["zorbit2.exe", "Zorbit2"]],
        "persist": list(USER_FILES),
        # Scoop makes a folder of a persisted name that is missing, and the zip holds no
        # settings of the monitor: an empty file gives the monitor its defaults.
        "pre_install": [f"foreach ($file in {files}) {{",
                        '  if (!(Test-Path "$dir\\$file")) { New-Item "$dir\\$file" | Out-Null }',
                        "}"],
        # Scoop keeps the persisted definition files and sets a release's own aside as
        # NAME.original. As the installer does, the kept one stays only when it is newer than
        # the release's, which the monitor fetched since; otherwise the release's takes its place.
        "post_install": [*DEFINITIONS_DATE_FUNCTION,
                         f"foreach ($file in {powershell_list(DEFINITION_FILES)}) {{",
                         '  $shipped = "$dir\\$file.original"',
                         '  $kept = "$persist_dir\\$file"',
                         "  if (!(Test-Path -LiteralPath $shipped)) { continue }",
                         "  if ((Get-DefinitionsDate $kept) -le (Get-DefinitionsDate $shipped)) {",
                         '    Remove-Item -LiteralPath "$dir\\$file" -Force',
                         "    Move-Item -LiteralPath $shipped $kept -Force",
                         '    New-Item -ItemType HardLink -Path "$dir\\$file" -Value $kept | Out-Null',
                         "  }",
                         "}"],
        # The programs replace a file they rewrite instead of writing into it, which parts it
        # from Scoop's kept copy: that copy is made anew before the folder is left behind.
        "pre_uninstall": [f"foreach ($file in {files}) {{",
                          '  if (Test-Path "$dir\\$file") {',
                          '    Remove-Item "$persist_dir\\$file" -ErrorAction SilentlyContinue',
                          '    Copy-Item "$dir\\$file" "$persist_dir\\$file"',
                          "  }",
                          "}"],
        # The first data server announces the newest release, whose zip lies beside this one.
        "checkver": {"url": settings.data_servers[0] + VERSION_QUERY, "regex": VERSION_IN_ANSWER},
        "autoupdate": {"architecture": {"64bit": {
            "url": settings.download_base
            + archive.name.replace(settings.monitor_version, "$version")}}},
    }


def write(settings: Settings, installer: Path, archive: Path, release: Path) -> list[Path]:
    """Writes the manifests of the installer and the zip into release/winget and
    release/scoop; the files written."""
    winget = release / "winget"
    winget.mkdir(parents=True, exist_ok=True)
    written = []
    for name, manifest in winget_manifests(settings, installer).items():
        # winget reads the manifest's type from the header and takes only its exact spelling.
        schema = (f"https://aka.ms/winget-manifest.{manifest['ManifestType']}."
                  f"{WINGET_MANIFEST_VERSION}.schema.json")
        (winget / name).write_text(
            f"# yaml-language-server: $schema={schema}\n"
            + yaml.safe_dump(manifest, allow_unicode=True, sort_keys=False, width=1000),
            encoding="utf-8")
        written.append(winget / name)
    scoop = release / "scoop" / f"{SCOOP_NAME}.json"
    scoop.parent.mkdir(parents=True, exist_ok=True)
    scoop.write_text(json.dumps(scoop_manifest(settings, archive), ensure_ascii=False, indent=4)
                     + "\n", encoding="utf-8")
    return [*written, scoop]
