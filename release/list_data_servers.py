"""Writes the thermometers' definition file with the data servers listed, as it ships.

    python3 release/list_data_servers.py SOURCE TARGET SERVER...

The file keeps its own bytes (code page 1250, CRLF); the servers go in as S1, S2, ... at the
head of its [Servery] section.
"""

import sys
from pathlib import Path

SECTION = b"[Servery]\r\n"


def main(source: str, target: str, *servers: str) -> None:
    text = Path(source).read_bytes()
    if text.count(SECTION) != 1:
        sys.exit(f"{source} needs exactly one [Servery] section to list the data servers in")
    listed = b"".join(f"S{number}={server}\r\n".encode("ascii")
                      for number, server in enumerate(servers, start=1))
    shipped = text.replace(SECTION, SECTION + listed)
    # Written only when it changes, so that a new configuration does not copy it again.
    if not Path(target).exists() or Path(target).read_bytes() != shipped:
        Path(target).parent.mkdir(parents=True, exist_ok=True)
        Path(target).write_bytes(shipped)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit("usage: list_data_servers.py SOURCE TARGET SERVER...")
    main(*sys.argv[1:])
