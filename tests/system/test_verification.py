"""The programs' check of downloaded files, with the system's real cryptography under Wine, on
manifests made by the signing tool: only an intact file with its own validly signed manifest
verifies, and every other case is refused for its own reason."""

from __future__ import annotations

import shutil

import pytest

from harness.build import BUILD_DIR, PROGRAMS
from harness.wine_rig import windows_path
from verification_cases import CASES, VERIFIED, refusal

ORACLE = BUILD_DIR / "tools" / "verify_oracle" / "verify_oracle.exe"
NAME = "zorbit2.exe"


@pytest.mark.parametrize("arrange,answer", CASES)
def test_only_the_intact_signed_file_verifies(rig, signing_keys, tmp_path, arrange, answer):
    if not ORACLE.exists():
        pytest.fail(f"build the Windows tools first: {ORACLE}")
    file = tmp_path / NAME
    shutil.copy2(PROGRAMS[NAME], file)
    manifest = tmp_path / (NAME + ".sig")
    arrange(signing_keys, file, manifest, NAME)

    result = rig.run(ORACLE, windows_path(file), windows_path(manifest), NAME)

    verified = answer == VERIFIED
    expected = answer if verified else refusal(NAME, answer)
    assert (result.returncode, result.stdout.strip()) == (0 if verified else 1, expected)
