"""INI files as the programs keep them: code page 1250, CRLF line ends."""

from __future__ import annotations

from pathlib import Path

CODE_PAGE = "cp1250"


def write_ini(path: Path, sections: dict[str, dict[str, str]]) -> None:
    lines = []
    for section, keys in sections.items():
        lines.append(f"[{section}]")
        lines += [f"{key}={value}" for key, value in keys.items()]
    path.write_bytes("".join(line + "\r\n" for line in lines).encode(CODE_PAGE))


def read_ini(path: Path) -> dict[str, dict[str, str]]:
    """Sections and keys in file order; names keep their spelling (the programs compare them
    without case, the tests compare them exactly)."""
    sections: dict[str, dict[str, str]] = {}
    current = None
    for line in path.read_bytes().decode(CODE_PAGE).splitlines():
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            current = sections.setdefault(stripped[1:-1], {})
        elif current is not None and "=" in line:
            key, _, value = line.partition("=")
            current[key.strip()] = value.strip()
    return sections
