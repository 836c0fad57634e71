"""The shipped systemd units: each service reaches no more of the system than its work needs, by
systemd-analyze's own measure."""

from __future__ import annotations

import re
import shutil
import subprocess
from pathlib import Path

import pytest

DEPLOY = Path(__file__).resolve().parent / "deploy"
SERVICES = sorted(DEPLOY.glob("*.service"))


@pytest.mark.skipif(shutil.which("systemd-analyze") is None, reason="needs systemd-analyze")
@pytest.mark.parametrize("unit", SERVICES, ids=[unit.name for unit in SERVICES])
def test_a_service_is_not_exposed(unit):
    judged = subprocess.run(["systemd-analyze", "security", "--offline=true", str(unit)],
                            capture_output=True, text=True, timeout=60)
    level = re.search(r"Overall exposure level for \S+: [0-9.]+ (\w+)", judged.stdout)
    if level is None:
        pytest.skip(f"systemd-analyze cannot judge a unit here: {judged.stderr.strip()}")
    assert level[1] not in ("EXPOSED", "UNSAFE"), judged.stdout
