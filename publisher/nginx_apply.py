#!/usr/bin/env python3
"""Root's side of the announcement: reads the one the publisher staged, checks every value,
makes nginx's maps of it in a folder of root's own, has nginx check the whole configuration with
them and reloads it; a refusal leaves the maps nginx runs as they were. Beside the maps it keeps
the announcement they were made from, for everyone to read: the publisher stages it again while
it differs from its own, which is how a refused one is tried again.
Exit status: 0 live (or nothing new), 1 refused, the previous announcement stays live."""

from __future__ import annotations

import argparse
import fcntl
import logging
import os
import shlex
import subprocess
import sys
from pathlib import Path

if __package__ in (None, ""):  # run as a script: the repository's root holds the packages
    sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from publisher import announcement, site_files  # noqa: E402
from publisher.config import LIVE_DIR  # noqa: E402
from publisher.nginx import MAPS_FILE, announcement_maps  # noqa: E402

log = logging.getLogger("publisher")
NGINX = "/usr/sbin/nginx"
RELOAD = "systemctl reload nginx"
COMMAND_SECONDS = 60
_OUTPUT_SHOWN = 2000  # characters of what a failing command said


def _run(command: list[str]) -> str | None:
    """None when `command` succeeds, else what it said."""
    try:
        done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              errors="replace", timeout=COMMAND_SECONDS)
    except (OSError, subprocess.TimeoutExpired) as error:
        return str(error)
    if done.returncode == 0:
        return None
    return (done.stderr or done.stdout).strip()[-_OUTPUT_SHOWN:] or f"kód {done.returncode}"


def _read(path: Path) -> bytes | None:
    try:
        return path.read_bytes()
    except FileNotFoundError:
        return None


def _put_back(path: Path, previous: bytes | None) -> None:
    if previous is None:
        path.unlink(missing_ok=True)
    else:
        site_files.replace(path, previous)


def apply(staged: Path, live_dir: Path, nginx: list[str], reload: list[str]) -> bool:
    """Makes the announcement in `staged` live; says whether it is. `nginx` is the command that
    runs nginx with its configuration (checked with "-t -q" added), `reload` the command that
    has it load the configuration again."""
    try:
        item = announcement.read(staged)
        maps = announcement_maps(item).encode("ascii")
    except (announcement.AnnouncementError, ValueError) as error:
        log.error("Ohlášení %s se odmítá: %s", staged, error)
        return False
    live_dir.mkdir(parents=True, exist_ok=True)
    folder = os.open(live_dir, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    try:
        fcntl.flock(folder, fcntl.LOCK_EX)  # runs by hand and by the path unit take turns
        return _put_live(item, maps, live_dir, nginx, reload)
    finally:
        os.close(folder)


def _put_live(item: announcement.SiteAnnouncement, maps: bytes, live_dir: Path,
              nginx: list[str], reload: list[str]) -> bool:
    maps_path, copy_path = live_dir / MAPS_FILE, live_dir / announcement.LIVE_FILE
    copy = announcement.encode(item)
    previous = _read(maps_path)
    if previous == maps and _read(copy_path) == copy:
        return True
    # nginx checks the configuration it would load, which names the maps by their place: they
    # go there for the check, and back before anything loads them if nginx refuses them.
    site_files.replace(maps_path, maps)
    refused = _run([*nginx, "-t", "-q"])
    if refused is None:
        refused = _run(reload)
        if refused is not None:
            log.error("nginx se nepodařilo načíst znovu: %s", refused)
    else:
        log.error("nginx odmítl mapy nového ohlášení, platí dál předchozí: %s", refused)
    if refused is not None:
        _put_back(maps_path, previous)
        return False
    site_files.replace(copy_path, copy)
    log.info("Platí nové ohlášení: vydání %s, %d stanic", item.release_id or "žádné",
             len(item.readings_paths))
    return True


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--announcement", type=Path, required=True,
                        help="the announcement the publisher writes ([serving] announcement)")
    parser.add_argument("--live-dir", type=Path, default=LIVE_DIR,
                        help="root's folder of the maps nginx includes ([serving] live_dir)")
    parser.add_argument("--nginx", default=NGINX, help="the command that runs nginx")
    parser.add_argument("--reload", default=RELOAD, help="the command that reloads nginx")
    options = parser.parse_args(argv)
    logging.basicConfig(level=logging.INFO, format="%(levelname)s %(message)s")
    return 0 if apply(options.announcement, options.live_dir, shlex.split(options.nginx),
                      shlex.split(options.reload)) else 1


if __name__ == "__main__":
    sys.exit(main())
