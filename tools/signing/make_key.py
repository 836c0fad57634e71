#!/usr/bin/env python3
"""Makes a P-256 key pair for signing manifests.

    make_key.py DIR

writes DIR/private.pem (readable by its owner only; keep it out of version control) and
DIR/public.pem, the file the build's ZORBIT_UPDATE_PUBLIC_KEY names. An existing key is never
replaced: programs already built trust it.
"""

from __future__ import annotations

import subprocess
import sys
from pathlib import Path


def make_key(directory: Path) -> tuple[Path, Path]:
    private, public = directory / "private.pem", directory / "public.pem"
    for path in (private, public):
        if path.exists():
            raise SystemExit(f"{path} exists; refusing to replace a key")
    directory.mkdir(parents=True, exist_ok=True)
    subprocess.run(["openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout",
                    "-out", str(private)], check=True, umask=0o077)
    subprocess.run(["openssl", "pkey", "-in", str(private), "-pubout", "-out", str(public)],
                   check=True)
    return private, public


def main(argv: list[str]) -> int:
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    make_key(Path(argv[0]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
