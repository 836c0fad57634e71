"""The programs' check of downloaded files, with the system's real cryptography under Wine, on
manifests made by the signing tool: only an intact file with its own validly signed manifest
verifies, and every other case is refused for its own reason."""

from __future__ import annotations

import hashlib
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from conftest import BUILD_DIR, PROGRAMS, ROOT
from wine_rig import windows_path

SIGNING = ROOT / "tools" / "signing"
sys.path.insert(0, str(SIGNING))
import make_key  # noqa: E402
import sign_manifest  # noqa: E402

ORACLE = BUILD_DIR / "tools" / "verify_oracle" / "verify_oracle.exe"
NAME = "zorbit2.exe"


@pytest.fixture(scope="module")
def other_key(tmp_path_factory) -> Path:
    return make_key.make_key(tmp_path_factory.mktemp("other_key"))[0]


def sign(key: Path, file: Path, output: Path) -> None:
    subprocess.run([sys.executable, str(SIGNING / "sign_manifest.py"), str(key), str(file),
                    "-o", str(output)], check=True)


def flip_middle_byte(file: Path) -> None:
    data = bytearray(file.read_bytes())
    data[len(data) // 2] ^= 0x01
    file.write_bytes(data)


def to_crlf(manifest: Path) -> None:
    manifest.write_bytes(manifest.read_bytes().replace(b"\n", b"\r\n"))


def signed(change=lambda file, manifest: None, key="test"):
    """Signs the file with the tool, then lets `change` spoil the file or the manifest."""
    def arrange(keys: dict[str, Path], file: Path, manifest: Path) -> None:
        sign(keys[key], file, manifest)
        change(file, manifest)
    return arrange


def signed_with_wrong_size(keys: dict[str, Path], file: Path, manifest: Path) -> None:
    data = file.read_bytes()
    manifest.write_bytes(sign_manifest.signed_manifest(
        keys["test"], NAME, "1.0.0.0", len(data) + 1, hashlib.sha256(data).digest()))


def other_files_manifest(keys: dict[str, Path], file: Path, manifest: Path) -> None:
    other = file.with_name("gorlan.exe")
    shutil.copy2(PROGRAMS["gorlan.exe"], other)
    sign(keys["test"], other, manifest)


CASES = [
    pytest.param(signed(), "verified", id="valid"),
    pytest.param(signed(lambda file, _: flip_middle_byte(file)), "obsah nesouhlasí s podpisem.",
                 id="flipped_byte"),
    pytest.param(signed(lambda file, _: file.write_bytes(file.read_bytes()[:-100])),
                 "velikost nesouhlasí.", id="truncated"),
    pytest.param(signed(lambda file, _: file.write_bytes(b"")), "velikost nesouhlasí.",
                 id="empty"),
    pytest.param(signed(key="other"), "podpis není platný.", id="other_key"),
    pytest.param(other_files_manifest, "popis patří jinému souboru („gorlan.exe“).",
                 id="other_files_manifest"),
    pytest.param(signed_with_wrong_size, "velikost nesouhlasí.", id="wrong_size_signed"),
    pytest.param(lambda keys, file, manifest: None, "chybí podepsaný popis.",
                 id="missing_manifest"),
    pytest.param(signed(lambda _, manifest: to_crlf(manifest)), "podepsaný popis je poškozený.",
                 id="garbled_manifest"),
]


@pytest.mark.parametrize("arrange,answer", CASES)
def test_only_the_intact_signed_file_verifies(rig, update_key, other_key, tmp_path, arrange,
                                              answer):
    if not ORACLE.exists():
        pytest.fail(f"build the Windows tools first: {ORACLE}")
    file = tmp_path / NAME
    shutil.copy2(PROGRAMS[NAME], file)
    manifest = tmp_path / (NAME + ".sig")
    arrange({"test": update_key, "other": other_key}, file, manifest)

    result = rig.run(ORACLE, windows_path(file), windows_path(manifest), NAME)

    verified = answer == "verified"
    expected = answer if verified else f"Soubor „{NAME}“ nelze ověřit: {answer}"
    assert (result.returncode, result.stdout.strip()) == (0 if verified else 1, expected)
