#!/usr/bin/env python3
"""Writes the signed manifest that lets the programs start or install a downloaded file.

    sign_manifest.py KEY.pem FILE [--name NAME] [--version V] [-o OUT]

KEY.pem is the private P-256 key; NAME defaults to FILE's own name, V to the file version in
FILE's version resource, OUT to FILE.sig. The manifest is five lines:

    name=NAME
    version=V
    size=<bytes>
    sha256=<64 lowercase hex digits>
    signature=<r then s, 32 bytes each, as 128 lowercase hex digits>

where the signature is ECDSA P-256 over the SHA-256 of the first four lines.
"""

from __future__ import annotations

import argparse
import hashlib
import re
import struct
import subprocess
import sys
from pathlib import Path

COORDINATE_BYTES = 32
VERSION_PART = r"(0|[1-9][0-9]{0,4})"
VERSION = re.compile(rf"{VERSION_PART}(\.{VERSION_PART}){{3}}")
# VS_FIXEDFILEINFO begins with this signature, then the structure version, then the file
# version as two 32-bit numbers.
FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)


def file_version(data: bytes) -> str | None:
    start = data.find(FIXED_FILE_INFO)
    if start < 0:
        return None
    high, low = struct.unpack_from("<II", data, start + 8)
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def check_fields(name: str, version: str) -> None:
    """Refuses what the programs would call a garbled manifest."""
    if not name or any(ord(c) < 0x20 or ord(c) == 0x7F for c in name):
        raise SystemExit(f"unusable file name: {name!r}")
    if not VERSION.fullmatch(version) or any(int(part) > 0xFFFF for part in version.split(".")):
        raise SystemExit(f"version must be four numbers 0-65535: {version!r}")


def signed_lines(name: str, version: str, size: int, sha256: bytes) -> bytes:
    return f"name={name}\nversion={version}\nsize={size}\nsha256={sha256.hex()}\n".encode()


def der_integer(der: bytes, at: int) -> tuple[int, int]:
    """The INTEGER at `at` and the offset after it."""
    if der[at] != 0x02:
        raise ValueError("not a DER INTEGER")
    length = der[at + 1]
    end = at + 2 + length
    return int.from_bytes(der[at + 2:end], "big"), end


def der_to_raw(der: bytes) -> bytes:
    """openssl's SEQUENCE { r, s } as r and s of 32 bytes each, which CNG expects."""
    if der[0] != 0x30 or der[1] != len(der) - 2:
        raise ValueError("not a DER ECDSA signature")
    r, at = der_integer(der, 2)
    s, end = der_integer(der, at)
    if end != len(der):
        raise ValueError("bytes after the DER ECDSA signature")
    return r.to_bytes(COORDINATE_BYTES, "big") + s.to_bytes(COORDINATE_BYTES, "big")


def sign(key: Path, message: bytes) -> bytes:
    result = subprocess.run(["openssl", "dgst", "-sha256", "-sign", str(key)], input=message,
                            capture_output=True, check=False)
    if result.returncode != 0:
        raise SystemExit(f"openssl could not sign with {key}: {result.stderr.decode(errors='replace')}")
    return der_to_raw(result.stdout)


def signed_manifest(key: Path, name: str, version: str, size: int, sha256: bytes) -> bytes:
    check_fields(name, version)
    lines = signed_lines(name, version, size, sha256)
    return lines + b"signature=" + sign(key, lines).hex().encode() + b"\n"


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description="Signs a manifest for a downloadable file.")
    parser.add_argument("key", type=Path, help="private P-256 key (PEM)")
    parser.add_argument("file", type=Path, help="the file to describe")
    parser.add_argument("--name", help="file name the programs expect (default: FILE's name)")
    parser.add_argument("--version", help="four-part version (default: FILE's version resource)")
    parser.add_argument("-o", "--output", type=Path, help="manifest to write (default: FILE.sig)")
    args = parser.parse_args(argv)

    data = args.file.read_bytes()
    version = args.version or file_version(data)
    if version is None:
        parser.error(f"{args.file} has no version resource: give --version")
    manifest = signed_manifest(args.key, args.name or args.file.name, version, len(data),
                               hashlib.sha256(data).digest())
    output = args.output or args.file.with_name(args.file.name + ".sig")
    output.write_bytes(manifest)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
