"""Makes a release of Zorbit2 and Gorlan from release/settings.cmake, into build/release/:

- Zorbit2-VERSION.zip: the installation folder (both programs, gorlan.ini, Data);
- Zorbit2-VERSION-setup.exe: the installer (release/installer.nsi);
- update/: zorbit2.exe, gorlan.exe and their signed manifests (NAME.sig), to be published in
  the data server's root, where the programs ask for them;
- winget/ and scoop/: the package managers' manifests of the installer and the zip
  (scripts/package_manifests.py), which expect those under the download address of the settings.

A program larger than its limit in release/settings.cmake stops the release; the sizes are
printed either way.

With a code-signing certificate (scripts/code_signing.py says how it is given) both programs,
the uninstaller and the installer are signed; the programs before anything packs them or
their manifests are made, so that those cover the signed files.

The programs are built in release mode in build/release-work/win64 with the public half of
the release key built in; the update files are signed with its private half, named by
ZORBIT_RELEASE_KEY. Without it nothing is made: a release is never signed with a test key.
Arguments of the form -DNAME=value override release/settings.cmake for this release.

--public makes a release for everyone: one whose download address, maker's site or data
servers the public cannot reach (scripts/public_addresses.py says which) is refused before
anything is built.
"""

from __future__ import annotations

import json
import os
import shutil
import subprocess
import sys
import zipfile
from dataclasses import dataclass
from pathlib import Path

from scripts import definition_dates, package_manifests, public_addresses
from scripts.code_signing import Certificate, CodeSigner
from tools.signing import sign_manifest

ROOT = Path(__file__).resolve().parents[1]
RELEASE = ROOT / "build" / "release"
WORK = ROOT / "build" / "release-work"
# Where the release's programs are built, with the settings they were built with.
BUILD = WORK / "win64"
INSTALLER_SCRIPT = ROOT / "release" / "installer.nsi"
# The programs, with the names Windows shows for them once signed.
SIGNED_NAMES = {"zorbit2.exe": "Zorbit2", "gorlan.exe": "Gorlan"}
PROGRAMS = tuple(SIGNED_NAMES)
DEFINITION_FILES = {"TPL_DATE": "tpl.ini", "PWC_DATE": "pwc.ini"}


class ReleaseError(SystemExit):
    pass


@dataclass
class Settings:
    monitor_version: str
    downloader_version: str
    publisher: str
    copyright: str
    license: str
    homepage: str  # the maker's site
    download_base: str  # where the installer and the zip are published, ending in a slash
    data_servers: list[str]  # those of the shipped definition file, the first a first start's
    icon: Path
    installation_folder: Path
    size_limits: dict[str, int]  # bytes, by program
    timestamp_server: str = ""

    @classmethod
    def read(cls, build: Path) -> "Settings":
        values = json.loads((build / "release.json").read_text(encoding="utf-8"))
        return cls(**{**values, "icon": Path(values["icon"]),
                      "installation_folder": Path(values["installation_folder"])})


def release_key() -> Path:
    named = os.environ.get("ZORBIT_RELEASE_KEY", "")
    if not named:
        raise ReleaseError(
            "ZORBIT_RELEASE_KEY must name the release's private signing key (PEM): the update "
            "files are signed with it and its public half is built into the programs. "
            "tools/signing/make_key.py makes a pair.")
    key = Path(named).resolve()
    if not key.is_file():
        raise ReleaseError(f"ZORBIT_RELEASE_KEY: no file {key}")
    return key


def public_half(key: Path, target: Path) -> Path:
    target.parent.mkdir(parents=True, exist_ok=True)
    result = subprocess.run(["openssl", "pkey", "-in", str(key), "-pubout", "-out", str(target)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise ReleaseError(f"ZORBIT_RELEASE_KEY: no private key in {key}: {result.stderr.strip()}")
    return target


def configure(public_key: Path, overrides: list[str]) -> Settings:
    """The release's settings, as the build of its programs is configured with them."""
    # Each release starts from release/settings.cmake: no override of an earlier one stays.
    (BUILD / "CMakeCache.txt").unlink(missing_ok=True)
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release",
                    f"-DCMAKE_TOOLCHAIN_FILE={ROOT / 'cmake' / 'mingw-w64-x86_64.cmake'}",
                    f"-DZORBIT_UPDATE_PUBLIC_KEY={public_key}", *overrides],
                   check=True, stdout=subprocess.DEVNULL)
    return Settings.read(BUILD)


def build_programs() -> None:
    subprocess.run(["cmake", "--build", str(BUILD), "--target", "installation_folder"], check=True)


def check_public(settings: Settings) -> None:
    """Stops a release for everyone that points where the public cannot reach, naming each such
    setting."""
    addresses = [("ZORBIT_DOWNLOAD_BASE", settings.download_base),
                 ("ZORBIT_MAKER_SITE", settings.homepage),
                 *(("ZORBIT_DATA_SERVERS", server) for server in settings.data_servers)]
    refused = [f"{name} {address} ({why})" for name, address in addresses
               if (why := public_addresses.refusal(address))]
    if refused:
        raise ReleaseError("A public release cannot point where the public cannot reach: "
                           + "; ".join(refused) + ". Give public https addresses in "
                           "release/settings.cmake or as -DNAME=value.")


def definitions_date(path: Path) -> int:
    """[Main] D of a definition file (day.month.year) as year, month, day in one number, read as
    the installer reads the installed one."""
    date = definition_dates.definitions_date(path.read_bytes().decode("cp1250"))
    if not date:
        raise ReleaseError(f"{path} carries no date ([Main] D=day.month.year)")
    return date


def pack_zip(folder: Path, target: Path) -> Path:
    """The folder under its own name, so that unpacking gives one folder."""
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in sorted(folder.rglob("*")):
            archive.write(path, Path(folder.name) / path.relative_to(folder))
    return target


def signed_folder(folder: Path, signer: CodeSigner, target: Path) -> Path:
    """A copy of the installation folder with its programs signed; the build's stays as
    built."""
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(folder, target)
    for name, shown in SIGNED_NAMES.items():
        signer.sign(target / name, shown)
    return target


def make_installer(folder: Path, settings: Settings, target: Path, work: Path,
                   signer: CodeSigner | None = None) -> Path:
    """Runs makensis on release/installer.nsi packing `folder` as version
    settings.monitor_version; with a signer, makensis signs the uninstaller and the
    installer."""
    work.mkdir(parents=True, exist_ok=True)
    defines = {
        "VERSION": settings.monitor_version,
        "PUBLISHER": settings.publisher,
        "COPYRIGHT": settings.copyright,
        "SOURCE_DIR": str(folder),
        "ICON": str(settings.icon),
        "OUTFILE": str(target),
        "PRODUCT_CODE": package_manifests.PRODUCT_CODE,
        "DISPLAY_NAME": package_manifests.DISPLAY_NAME,
        **{name: str(definitions_date(folder / "Data" / file))
           for name, file in DEFINITION_FILES.items()},
        **({"CODE_SIGNING_COMMAND": signer.nsis_command()} if signer else {}),
    }
    for name, value in defines.items():
        if '"' in value or "\n" in value:
            raise ReleaseError(f"{name} cannot go into the installer: {value!r}")
    (work / "release_defines.nsh").write_text(
        "".join(f'!define {name} "{value}"\n' for name, value in defines.items()),
        encoding="utf-8-sig")
    result = subprocess.run(["makensis", "-V2", "-INPUTCHARSET", "UTF8",
                             f"-X!addincludedir {work}", str(INSTALLER_SCRIPT)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise ReleaseError(f"makensis failed:\n{result.stdout}{result.stderr}")
    return target


def publish_updates(programs: list[Path], key: Path, target: Path) -> list[Path]:
    """Each program and its manifest signed with `key`, as the data server publishes them."""
    target.mkdir(parents=True, exist_ok=True)
    published = []
    for program in programs:
        copy = target / program.name
        shutil.copy2(program, copy)
        if sign_manifest.main([str(key), str(copy)]) != 0:
            raise ReleaseError(f"{copy} could not be signed")
        published += [copy, copy.with_name(copy.name + ".sig")]
    return published


def grouped(number: int) -> str:
    """Digits in threes, as Czech writes them."""
    return f"{number:,}".replace(",", " ")


def check_sizes(settings: Settings) -> None:
    """Prints each program's size against its limit; a program over it stops the release."""
    over = []
    for name, limit in settings.size_limits.items():
        size = (settings.installation_folder / name).stat().st_size
        print(f"{name}: {grouped(size)} B, limit {grouped(limit)} B")
        if size > limit:
            over.append(f"{name} has {size} B, over its limit of {limit} B")
    if over:
        raise ReleaseError("; ".join(over) + " (release/settings.cmake)")


def kilobytes(size: int) -> str:
    return f"{size / 1024:,.1f} KB".replace(",", " ")


def main(argv: list[str]) -> None:
    public = "--public" in argv
    overrides = [argument for argument in argv if argument.startswith("-D")]
    if len(overrides) + argv.count("--public") != len(argv):
        raise ReleaseError(__doc__)
    key = release_key()
    certificate = Certificate.from_environment()
    settings = configure(public_half(key, WORK / "update_public_key.pem"), overrides)
    if public:
        check_public(settings)
    build_programs()
    version = settings.monitor_version
    check_sizes(settings)

    shutil.rmtree(RELEASE, ignore_errors=True)
    RELEASE.mkdir(parents=True)
    folder = settings.installation_folder
    signer = certificate and CodeSigner(certificate, settings.timestamp_server)
    if signer:
        folder = signed_folder(folder, signer, WORK / "signed" / folder.name)
    archive = pack_zip(folder, RELEASE / f"Zorbit2-{version}.zip")
    installer = make_installer(folder, settings, RELEASE / f"Zorbit2-{version}-setup.exe",
                               WORK / "installer", signer)
    updates = publish_updates([folder / name for name in PROGRAMS], key, RELEASE / "update")
    manifests = package_manifests.write(settings, installer, archive, RELEASE)

    print(f"Zorbit2 {version}, Gorlan {settings.downloader_version}, in {RELEASE}:")
    print(f"  {signer.summary() if signer else 'not signed'}")
    for path in (archive, installer, *updates, *manifests):
        print(f"  {path.relative_to(RELEASE)}: {kilobytes(path.stat().st_size)}")
    overhead = installer.stat().st_size - archive.stat().st_size
    print(f"  the installer over the zip: {kilobytes(overhead)}")


if __name__ == "__main__":
    main(sys.argv[1:])
