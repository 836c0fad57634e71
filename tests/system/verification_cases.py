"""The table of downloaded files and manifests that the programs' check must tell apart: only
an intact file with its own validly signed manifest passes, and every other row is refused for
the reason it names. Each row arranges a file and its manifest; tests that need the file under
another name (a ".new" that will become "zorbit2.exe") say which name the manifest must give."""

from __future__ import annotations

import hashlib
from pathlib import Path

import pytest

from harness.signing import sign
from tools.signing import make_key, sign_manifest

VERIFIED = "verified"
# The stub receiver, which stands in for a downloaded program, has no version resource.
VERSION = "1.0.2.0"


def unknown_key(directory: Path) -> Path:
    """A private key of which the programs know nothing."""
    return make_key.make_key(directory)[0]


def flip_middle_byte(file: Path) -> None:
    data = bytearray(file.read_bytes())
    data[len(data) // 2] ^= 0x01
    file.write_bytes(data)


def to_crlf(manifest: Path) -> None:
    manifest.write_bytes(manifest.read_bytes().replace(b"\n", b"\r\n"))


def signed(change=lambda file, manifest: None, key="test"):
    """Signs the file with the tool, then lets `change` spoil the file or the manifest."""
    def arrange(keys: dict[str, Path], file: Path, manifest: Path, name: str) -> None:
        sign(keys[key], file, name, VERSION, manifest)
        change(file, manifest)
    return arrange


def signed_with_wrong_size(keys: dict[str, Path], file: Path, manifest: Path, name: str) -> None:
    data = file.read_bytes()
    manifest.write_bytes(sign_manifest.signed_manifest(
        keys["test"], name, VERSION, len(data) + 1, hashlib.sha256(data).digest()))


def other_files_manifest(keys: dict[str, Path], file: Path, manifest: Path, name: str) -> None:
    other = b"MZ jiny program"
    manifest.write_bytes(sign_manifest.signed_manifest(
        keys["test"], "gorlan.exe", VERSION, len(other), hashlib.sha256(other).digest()))


def no_manifest(keys: dict[str, Path], file: Path, manifest: Path, name: str) -> None:
    pass


# arrange(keys, file, manifest, name) and the check's answer: VERIFIED, or the reason that
# follows "Soubor „NAME“ nelze ověřit: ".
CASES = [
    pytest.param(signed(), VERIFIED, id="valid"),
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
    pytest.param(no_manifest, "chybí podepsaný popis.", id="missing_manifest"),
    pytest.param(signed(lambda _, manifest: to_crlf(manifest)), "podepsaný popis je poškozený.",
                 id="garbled_manifest"),
]


def refusal(name: str, answer: str) -> str:
    """The first line of what the programs say about a file they refuse."""
    return f"Soubor „{name}“ nelze ověřit: {answer}"
