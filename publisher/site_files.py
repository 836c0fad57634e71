"""Writing the site so that a reader never sees half a file: each file is written beside
itself under a name the web server never serves, then renamed over the old one."""

from __future__ import annotations

import os
from pathlib import Path

TEMPORARY_PREFIX = "."  # the web server refuses names starting with a dot


def replace(target: Path, data: bytes) -> None:
    target.parent.mkdir(parents=True, exist_ok=True)
    temporary = target.with_name(f"{TEMPORARY_PREFIX}{target.name}.{os.getpid()}.tmp")
    try:
        with open(temporary, "wb") as file:
            file.write(data)
            file.flush()
            os.fsync(file.fileno())
        os.chmod(temporary, 0o644)
        os.replace(temporary, target)
    finally:
        temporary.unlink(missing_ok=True)


def remove_leftovers(root: Path) -> list[Path]:
    """Deletes what a run that was killed in the middle of a write left beside its target; call
    it only while no other run can write."""
    left = [path for path in root.rglob(f"{TEMPORARY_PREFIX}*.tmp") if path.is_file()]
    for path in left:
        path.unlink()
    return left


def publish(root: Path, relative: str, data: bytes) -> bool:
    """Puts `data` at `relative` under `root` unless it is there already, so that an unchanged
    file keeps its time and its copies on the mirrors stay as they are. Says whether it wrote."""
    target = root / relative.lstrip("/")
    try:
        if target.read_bytes() == data:
            return False
    except FileNotFoundError:
        pass
    replace(target, data)
    return True
