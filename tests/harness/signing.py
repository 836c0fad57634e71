"""Signed manifests made the way a release makes them: by tools/signing/sign_manifest.py."""

from __future__ import annotations

import subprocess
from pathlib import Path

from harness.build import ROOT

SIGN_MANIFEST = ROOT / "tools" / "signing" / "sign_manifest.py"
PYTHON = "/usr/bin/python3"  # Debian's, whatever python3 comes first on PATH


def sign(key: Path, file: Path, name: str, version: str | None = "1.0.2.0",
         manifest: Path | None = None) -> Path:
    """Writes FILE.sig, or `manifest`, that lets the programs start or install FILE under the
    name given; with version None the manifest states FILE's own version resource."""
    manifest = manifest or file.with_name(file.name + ".sig")
    subprocess.run([PYTHON, str(SIGN_MANIFEST), str(key), str(file), "--name", name,
                    *(["--version", version] if version else []), "-o", str(manifest)],
                   check=True)
    return manifest
