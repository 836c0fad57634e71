"""Writes the thermometers' definition file with the data servers listed, as it ships.

    python3 release/list_data_servers.py SOURCE TARGET SERVER...

The file keeps its own bytes (code page 1250, CRLF); the servers go in as S1, S2, ... at the
head of its [Servery] section.
"""

import re
import sys
from pathlib import Path

SECTION = b"[Servery]\r\n"
SETTINGS = Path(__file__).with_name("settings.cmake")


def with_servers(text: bytes, servers: list[str]) -> bytes | None:
    """The definition file's text with the servers listed; None without exactly one server
    section to list them in."""
    if text.count(SECTION) != 1:
        return None
    listed = b"".join(f"S{number}={server}\r\n".encode("ascii")
                      for number, server in enumerate(servers, start=1))
    return text.replace(SECTION, SECTION + listed)


def default_servers() -> list[str]:
    """The data servers release/settings.cmake gives when a build names none."""
    found = re.search(r'set\(ZORBIT_DATA_SERVERS "([^"]*)"', SETTINGS.read_text(encoding="utf-8"))
    return found.group(1).split(";") if found else []


def main(source: str, target: str, *servers: str) -> None:
    shipped = with_servers(Path(source).read_bytes(), list(servers))
    if shipped is None:
        sys.exit(f"{source} needs exactly one [Servery] section to list the data servers in")
    # Written only when it changes, so that a new configuration does not copy it again.
    if not Path(target).exists() or Path(target).read_bytes() != shipped:
        Path(target).parent.mkdir(parents=True, exist_ok=True)
        Path(target).write_bytes(shipped)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit("usage: list_data_servers.py SOURCE TARGET SERVER...")
    main(*sys.argv[1:])
