"""Writing the site so that a reader never sees half a file nor half a run: each file is written
beside itself under a name the web server never serves, then renamed over the old one, and the
files of one run are renamed only when all of them are written."""

from __future__ import annotations

import os
import re
from pathlib import Path, PurePosixPath

TEMPORARY_PREFIX = "."  # the web server refuses names starting with a dot
# A temporary names its writer's process, so that a run tells another run's work in progress
# from what a killed one left.
TEMPORARY = re.compile(re.escape(TEMPORARY_PREFIX) + r".+\.(\d{1,7})\.tmp")


def _write_durably(path: Path, data: bytes) -> None:
    with open(path, "wb") as file:
        file.write(data)
        file.flush()
        os.fsync(file.fileno())
    os.chmod(path, 0o644)


def replace_all(files: dict[Path, bytes]) -> None:
    """Puts every file in place or none: each is written whole under its temporary name first,
    and only when all are, they are renamed over their targets one after another. A failed
    write removes every temporary and leaves every target as it was."""
    pending = [(target.with_name(f"{TEMPORARY_PREFIX}{target.name}.{os.getpid()}.tmp"), target,
                data) for target, data in files.items()]
    try:
        for temporary, target, data in pending:
            target.parent.mkdir(parents=True, exist_ok=True)
            _write_durably(temporary, data)
        for temporary, target, _ in pending:
            os.replace(temporary, target)
    finally:
        for temporary, _, _ in pending:
            temporary.unlink(missing_ok=True)


def replace(target: Path, data: bytes) -> None:
    replace_all({target: data})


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


def _holds(target: Path, data: bytes) -> bool:
    try:
        return target.read_bytes() == data
    except FileNotFoundError:
        return False


def publish_all(root: Path, files: dict[str, bytes]) -> list[str]:
    """Puts the files (by their paths under `root`) that differ from what is there in place,
    all or none (see replace_all); an unchanged file keeps its time, so its copies on the mirrors
    stay as they are. Says which it wrote."""
    targets = {relative: root / relative.lstrip("/") for relative in files}
    changed = [relative for relative, target in targets.items()
               if not _holds(target, files[relative])]
    replace_all({targets[relative]: files[relative] for relative in changed})
    return changed


def publish(root: Path, relative: str, data: bytes) -> bool:
    """Puts one file in place unless it is there already; says whether it wrote."""
    return bool(publish_all(root, {relative: data}))


def withdraw(root: Path, relative: str) -> bool:
    """Takes a file the publisher put in place off the site; says whether it was there. A path
    that leads out of the site is never one of the publisher's files."""
    if ".." in PurePosixPath(relative).parts:
        raise ValueError(f"{relative} vede mimo web")
    try:
        (root / relative.lstrip("/")).unlink()
    except FileNotFoundError:
        return False
    return True
