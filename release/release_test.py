"""The release's own tools, without Wine: the shipped definition file's server list, the
definition dates the installer compares, a release refused without its key, with a code-signing
certificate it cannot open or, made for the public, with addresses the public cannot reach, one
made without a certificate, and the package managers' manifests of a release."""

from __future__ import annotations

import hashlib
import json
import os
import re
import subprocess
import sys
import zipfile
from pathlib import Path
from urllib.parse import urlsplit

import pytest
import yaml

from harness.code_signing import PASSWORD, make_code_signing_certificate, verification
from harness.dated_files import DATED_FILES
from harness.releases import make_release_into, release_key
from publisher.versions import Announcement, Release, answer
from scripts import definition_dates, make_release, package_manifests
from scripts.code_signing import CERTIFICATE_VARIABLE, PASSWORD_VARIABLE
from tools.signing.make_key import make_key

ROOT = Path(__file__).resolve().parents[1]
LIST_DATA_SERVERS = ROOT / "release" / "list_data_servers.py"
# Code page 1250 and CRLF, as the definition files are.
DEFINITIONS = "[Main]\r\n1N=Plzeň-Mikulka\r\nD=16.12.2026\r\n\r\n[Servery]\r\nD=16.12.2026\r\n"


def settings_of(folder: Path) -> make_release.Settings:
    """Settings for a release of `folder`, with a quote and colons where a manifest could trip."""
    return make_release.Settings(
        monitor_version="1.0.1.0", downloader_version="1.1.1.0", publisher='Tým "Zorbit"',
        copyright="© 2026 Tým Zorbit: všechna práva", license="Freeware",
        homepage="https://zorbit.example/", download_base="https://files.example/zorbit/",
        data_servers=["https://data.example/", "https://mirror.example/zorbit/"],
        icon=folder / "icon.ico", installation_folder=folder,
        size_limits={"zorbit2.exe": 450_000, "gorlan.exe": 270_000})


def list_servers(tmp_path: Path, text: bytes, *servers: str) -> subprocess.CompletedProcess:
    (tmp_path / "tpl.ini").write_bytes(text)
    return subprocess.run([sys.executable, str(LIST_DATA_SERVERS), str(tmp_path / "tpl.ini"),
                           str(tmp_path / "shipped" / "tpl.ini"), *servers],
                          capture_output=True, text=True)


def test_the_servers_are_listed_in_order_and_every_other_byte_kept(tmp_path):
    listed = list_servers(tmp_path, DEFINITIONS.encode("cp1250"), "https://a.example/",
                          "http://b.example/data/")
    assert listed.returncode == 0, listed.stderr
    assert (tmp_path / "shipped" / "tpl.ini").read_bytes() == DEFINITIONS.replace(
        "[Servery]\r\n",
        "[Servery]\r\nS1=https://a.example/\r\nS2=http://b.example/data/\r\n").encode("cp1250")


@pytest.mark.parametrize("text", [b"[Main]\r\nD=1.1.2026\r\n",
                                  b"[Servery]\r\nD=1\r\n[Servery]\r\nD=2\r\n"],
                         ids=["no section", "two sections"])
def test_a_file_without_one_server_section_is_refused(tmp_path, text):
    listed = list_servers(tmp_path, text, "https://a.example/")
    assert listed.returncode != 0 and "[Servery]" in listed.stderr
    assert not (tmp_path / "shipped" / "tpl.ini").exists()


@pytest.mark.parametrize("main,date", [
    ("D=16.12.2026", 20261216),
    ("D=1.2.2027", 20270201),
    ("1N=x\r\nD=09.03.2026\r\nX=y", 20260309),
])
def test_a_definition_date_reads_year_first(tmp_path, main, date):
    path = tmp_path / "pwc.ini"
    path.write_bytes(f"[Main]\r\n{main}\r\n\r\n[Servery]\r\nD=1.1.1999\r\n".encode("cp1250"))
    assert make_release.definitions_date(path) == date


@pytest.mark.parametrize("text,date", DATED_FILES)
def test_a_definition_date_is_read_as_the_installer_reads_it(text, date):
    assert definition_dates.definitions_date(text.replace("\n", "\r\n")) == date


def test_a_file_without_its_date_cannot_be_shipped(tmp_path):
    path = tmp_path / "tpl.ini"
    path.write_bytes(b"[Main]\r\n1N=x\r\n\r\n[Servery]\r\nD=1.1.2026\r\n")
    with pytest.raises(make_release.ReleaseError):
        make_release.definitions_date(path)


def refused_release(environment: dict[str, str], *arguments: str) -> str:
    """Runs a release that must stop before it makes anything; returns why it stopped."""
    before = sorted(make_release.RELEASE.rglob("*")) if make_release.RELEASE.exists() else []
    refused = subprocess.run([sys.executable, "-m", "scripts.make_release", *arguments],
                             cwd=ROOT, capture_output=True, text=True, env=environment,
                             timeout=120)
    assert refused.returncode != 0
    after = sorted(make_release.RELEASE.rglob("*")) if make_release.RELEASE.exists() else []
    assert after == before
    return refused.stderr


@pytest.mark.parametrize("key", ["", "missing.pem", "not-a-key.pem"])
def test_a_release_without_its_signing_key_makes_nothing(tmp_path, key):
    (tmp_path / "not-a-key.pem").write_text("-----BEGIN NOTHING-----\n")
    environment = {name: value for name, value in os.environ.items()
                   if name != "ZORBIT_RELEASE_KEY"}
    if key:
        environment["ZORBIT_RELEASE_KEY"] = str(tmp_path / key)
    assert "ZORBIT_RELEASE_KEY" in refused_release(environment)


def test_a_public_release_with_the_default_loopback_addresses_makes_nothing():
    stopped = refused_release({**os.environ, "ZORBIT_RELEASE_KEY": str(release_key())},
                              "--public")
    for setting in ("ZORBIT_DOWNLOAD_BASE http://127.0.0.1:8765/soubory/",
                    "ZORBIT_MAKER_SITE http://127.0.0.1:8765/",
                    "ZORBIT_DATA_SERVERS http://127.0.0.1:8765/",
                    "ZORBIT_DATA_SERVERS http://127.0.0.1:9/"):
        assert setting in stopped


@pytest.fixture(scope="module")
def code_signing(tmp_path_factory):
    return make_code_signing_certificate(tmp_path_factory.mktemp("code-signing"))


@pytest.mark.parametrize("certificate, password, reason", [
    ("missing.p12", PASSWORD, "no file"),
    ("code-signing.p12", PASSWORD + "x", "cannot be opened"),
    ("code-signing.p12", "", "cannot be opened"),
    ("Zorbit test.pem", PASSWORD, "cannot be opened"),  # a certificate, not PKCS#12
])
def test_a_certificate_that_cannot_be_opened_stops_the_release(tmp_path, code_signing,
                                                               certificate, password, reason):
    private_key, _ = make_key(tmp_path / "keys")
    stopped = refused_release({**os.environ, "ZORBIT_RELEASE_KEY": str(private_key),
                               CERTIFICATE_VARIABLE: str(code_signing.pkcs12.parent / certificate),
                               PASSWORD_VARIABLE: password})
    assert CERTIFICATE_VARIABLE in stopped and reason in stopped
    assert PASSWORD not in stopped


def test_a_release_without_a_certificate_says_so_and_signs_nothing(tmp_path, code_signing):
    release = make_release_into(tmp_path, {CERTIFICATE_VARIABLE: None})
    assert "\n  not signed\n" in release.printed
    for file in (release.folder / "zorbit2.exe", release.updates / "gorlan.exe",
                 release.installer):
        unsigned = verification(file, code_signing.certificate)
        assert unsigned.returncode != 0
        assert "No signature found" in unsigned.stdout + unsigned.stderr


@pytest.mark.parametrize("monitor, downloader, refused", [
    (450_000, 270_000, False),  # a limit is the largest size allowed
    (450_001, 100, True),
    (100, 270_001, True),
])
def test_a_program_over_its_size_limit_stops_the_release(tmp_path, capsys, monitor, downloader,
                                                          refused):
    for name, size in (("zorbit2.exe", monitor), ("gorlan.exe", downloader)):
        (tmp_path / name).write_bytes(b"M" * size)
    settings = settings_of(tmp_path)
    if refused:
        with pytest.raises(make_release.ReleaseError, match="over its limit"):
            make_release.check_sizes(settings)
    else:
        make_release.check_sizes(settings)
    printed = capsys.readouterr().out
    assert f"zorbit2.exe: {make_release.grouped(monitor)} B, limit 450 000 B" in printed
    assert f"gorlan.exe: {make_release.grouped(downloader)} B, limit 270 000 B" in printed


# The fields each winget manifest must carry, by its type, as the published schemas of
# manifest version 1.10.0 require them; each installer needs these besides.
WINGET_REQUIRED = {
    "version": {"PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
                "ManifestVersion"},
    "installer": {"PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
                  "ManifestVersion"},
    "defaultLocale": {"PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher",
                      "PackageName", "License", "ShortDescription", "ManifestType",
                      "ManifestVersion"},
    "locale": {"PackageIdentifier", "PackageVersion", "PackageLocale", "ManifestType",
               "ManifestVersion"},
}
WINGET_INSTALLER_REQUIRED = {"Architecture", "InstallerUrl", "InstallerSha256"}
WINGET_IDENTIFIER = re.compile(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}'
                               r'(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')
# Scoop's documentation names these as required, the address and hash of the download besides,
# here by architecture.
SCOOP_REQUIRED = {"version", "description", "homepage", "license", "architecture"}


@pytest.fixture
def fake_release(tmp_path) -> tuple[make_release.Settings, Path, Path, Path]:
    """Settings, installer, zip and release folder of a release of made-up files."""
    folder = tmp_path / "Zorbit2"
    for name in ("zorbit2.exe", "gorlan.exe", "gorlan.ini", "Data/tpl.ini", "Data/pwc.ini"):
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(name.encode() * 100)
    release = tmp_path / "release"
    release.mkdir()
    archive = make_release.pack_zip(folder, release / "Zorbit2-1.0.1.0.zip")
    installer = release / "Zorbit2-1.0.1.0-setup.exe"
    installer.write_bytes(b"MZ setup")
    settings = settings_of(folder)
    package_manifests.write(settings, installer, archive, release)
    return settings, installer, archive, release


@pytest.fixture
def made_release() -> tuple[make_release.Settings, Path, Path, Path]:
    """The same of the release scripts/release.sh made."""
    if not (make_release.RELEASE / "scoop").exists():
        pytest.fail("make the release first: ZORBIT_RELEASE_KEY=KEY bash scripts/release.sh")
    settings = make_release.Settings.read(make_release.BUILD)
    version = settings.monitor_version
    return (settings, make_release.RELEASE / f"Zorbit2-{version}-setup.exe",
            make_release.RELEASE / f"Zorbit2-{version}.zip",
            make_release.RELEASE)


def sha256(path: Path) -> str:
    return hashlib.sha256(path.read_bytes()).hexdigest()


@pytest.fixture(params=["fake_release", "made_release"])
def release_files(request) -> tuple[make_release.Settings, Path, Path, Path]:
    return request.getfixturevalue(request.param)


def test_the_winget_manifests_install_the_release_installer_per_user(release_files):
    settings, installer, _, release = release_files
    identifier = package_manifests.PACKAGE_IDENTIFIER
    manifests = {path.name: yaml.safe_load(path.read_text(encoding="utf-8"))
                 for path in (release / "winget").iterdir()}
    assert {name: manifest["ManifestType"] for name, manifest in manifests.items()} == {
        f"{identifier}.yaml": "version", f"{identifier}.installer.yaml": "installer",
        f"{identifier}.locale.cs-CZ.yaml": "defaultLocale",
        f"{identifier}.locale.en-US.yaml": "locale"}
    for manifest in manifests.values():
        assert WINGET_REQUIRED[manifest["ManifestType"]] <= manifest.keys()
        assert WINGET_IDENTIFIER.match(manifest["PackageIdentifier"])
        assert manifest["PackageIdentifier"] == identifier
        assert manifest["PackageVersion"] == settings.monitor_version
        assert tuple(map(int, manifest["ManifestVersion"].split("."))) >= (1, 6, 0)
    assert manifests[f"{identifier}.yaml"]["DefaultLocale"] == "cs-CZ"

    setup = manifests[f"{identifier}.installer.yaml"]
    assert (setup["InstallerType"], setup["Scope"]) == ("nullsoft", "user")
    assert setup["Installers"] == [{
        "Architecture": "x64", "InstallerUrl": settings.download_base + installer.name,
        "InstallerSha256": sha256(installer).upper()}]
    assert WINGET_INSTALLER_REQUIRED <= setup["Installers"][0].keys()
    # The entry the installer writes in the list of installed programs (the system tests read
    # it from the registry), from the settings it is made with.
    assert setup["ProductCode"] == package_manifests.PRODUCT_CODE
    assert setup["AppsAndFeaturesEntries"] == [{
        "DisplayName": package_manifests.DISPLAY_NAME, "Publisher": settings.publisher,
        "DisplayVersion": settings.monitor_version, "ProductCode": package_manifests.PRODUCT_CODE}]

    descriptions = set()
    for code in ("cs-CZ", "en-US"):
        locale = manifests[f"{identifier}.locale.{code}.yaml"]
        assert locale["PackageLocale"] == code
        assert (locale["Publisher"], locale["License"], locale["Copyright"]) == (
            settings.publisher, settings.license, settings.copyright)
        assert locale["PackageUrl"] == locale["PublisherUrl"] == settings.homepage
        descriptions.add(locale["ShortDescription"])
    assert len(descriptions) == 2
    assert "teploměrů" in manifests[f"{identifier}.locale.cs-CZ.yaml"]["ShortDescription"]


@pytest.mark.parametrize("suffix, kind", [
    ("", "version"),
    (".installer", "installer"),
    (".locale.cs-CZ", "defaultLocale"),
    (".locale.en-US", "locale"),
])
def test_each_winget_manifest_names_its_types_schema_as_winget_spells_it(release_files, suffix,
                                                                         kind):
    *_, release = release_files
    path = release / "winget" / f"{package_manifests.PACKAGE_IDENTIFIER}{suffix}.yaml"
    text = path.read_text(encoding="utf-8")
    manifest = yaml.safe_load(text)
    assert manifest["ManifestType"] == kind
    assert text.splitlines()[0] == (
        "# yaml-language-server: $schema=https://aka.ms/winget-manifest."
        f"{kind}.{manifest['ManifestVersion']}.schema.json")


def scoop_manifest(release: Path) -> dict:
    return json.loads((release / "scoop" / "zorbit2.json").read_text(encoding="utf-8"))


def test_the_scoop_manifest_unpacks_the_release_zip_and_keeps_the_user_files(release_files):
    settings, _, archive, release = release_files
    manifest = scoop_manifest(release)
    assert SCOOP_REQUIRED <= manifest.keys()
    assert manifest["version"] == settings.monitor_version
    assert manifest["architecture"] == {"64bit": {"url": settings.download_base + archive.name,
                                                  "hash": sha256(archive)}}
    assert not {"url", "hash"} & manifest.keys()
    assert (manifest["homepage"], manifest["license"]) == (settings.homepage, settings.license)

    with zipfile.ZipFile(archive) as unpacked:
        names = set(unpacked.namelist())
    folder = manifest["extract_dir"]
    assert {name.split("/", 1)[0] for name in names} == {folder}
    assert manifest["shortcuts"] == [["zorbit2.exe", "Zorbit2"]]
    for program in (manifest["bin"], manifest["shortcuts"][0][0]):
        assert f"{folder}/{program}" in names
    # The programs' settings and definition files, at the paths the zip ships them at but the
    # monitor's settings, which only the monitor writes.
    persisted = {path.replace("\\", "/") for path in manifest["persist"]}
    assert persisted == {"zorbit2.ini", "gorlan.ini", "Data/tpl.ini", "Data/pwc.ini"}
    assert {f"{folder}/{path}" for path in persisted - {"zorbit2.ini"}} <= names


def test_the_scoop_manifest_takes_a_releases_definition_files_unless_the_kept_are_newer(
        release_files):
    *_, release = release_files
    manifest = scoop_manifest(release)
    script = "\n".join(manifest["post_install"])
    # Each definition file that is kept across updates, by the installer's reading of dates.
    handled = re.search(r"^foreach \(\$file in (.*)\) \{$", script, re.MULTILINE).group(1)
    assert handled == "'Data\\tpl.ini', 'Data\\pwc.ini'"
    assert {"Data\\tpl.ini", "Data\\pwc.ini"} <= set(manifest["persist"])
    for pattern in (definition_dates.MAIN_SECTION, definition_dates.DATE_ENTRY):
        assert f"'{pattern}'" in script and "'" not in pattern
    assert "(Get-DefinitionsDate $kept) -le (Get-DefinitionsDate $shipped)" in script


def test_scoop_finds_a_newer_release_by_the_data_servers_version_answer(release_files):
    settings, _, archive, release = release_files
    manifest = scoop_manifest(release)
    checkver = manifest["checkver"]
    assert checkver["url"].startswith(settings.data_servers[0])
    newer = Announcement(Release("1.0.7.0", 400_000, "1.1.7.0", 250_000), "1.2.2027", "1.2.2027")
    announced = answer(urlsplit(checkver["url"]).query, newer)
    assert re.search(checkver["regex"], announced).group(1) == "1.0.7.0"
    # The release's zip of that version, beside this one's; Scoop computes its hash.
    update = manifest["autoupdate"]
    assert update == {"architecture": {"64bit": {"url": update["architecture"]["64bit"]["url"]}}}
    assert update["architecture"]["64bit"]["url"].replace("$version", settings.monitor_version) \
        == settings.download_base + archive.name
