"""What a folder holds, to tell that a command left it alone."""

from __future__ import annotations

from pathlib import Path


def names_in(folder: Path) -> set[str]:
    """Every file and folder below `folder`, as paths relative to it."""
    return {str(path.relative_to(folder)) for path in folder.rglob("*")}
