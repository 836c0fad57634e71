"""Writing the site so that a reader never sees half a file: each file is written beside
itself under a name the web server never serves, then renamed over the old one."""

from __future__ import annotations

import os
import re
from pathlib import Path

TEMPORARY_PREFIX = "."  # the web server refuses names starting with a dot
# A temporary names its writer's process, so that a run tells another run's work in progress
# from what a killed one left.
TEMPORARY = re.compile(re.escape(TEMPORARY_PREFIX) + r".+\.(\d{1,7})\.tmp")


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


def _running(pid: int) -> bool:
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:  # another user's process
        return True
    return True


def remove_leftovers(folder: Path, below: bool = True) -> list[Path]:
    """Deletes the temporaries that writers killed in the middle of a write left in `folder`,
    and in its subfolders when `below`: a folder shared with other programs holds ours only at
    its top. A temporary whose writer still runs is another publisher's work in progress."""
    left = []
    for path in folder.glob(f"{'**/' if below else ''}{TEMPORARY_PREFIX}*.tmp"):
        writer = TEMPORARY.fullmatch(path.name)
        if writer and path.is_file() and not _running(int(writer[1])):
            path.unlink(missing_ok=True)
            left.append(path)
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
