"""Handing the announcement to root's apply tool: the publisher stages it whole, and again on a
later run while the live one differs, since that is what has the apply tool try once more."""

from __future__ import annotations

import logging
from pathlib import Path

from publisher import announcement, site_files

log = logging.getLogger("publisher")


def _read(path: Path) -> tuple[bytes | None, str | None]:
    """The file's bytes and the release its announcement names, each None when unknown."""
    try:
        data = announcement.read_bounded(path)
    except (OSError, announcement.AnnouncementError):
        return None, None
    try:
        return data, announcement.decode(data).release_id
    except announcement.AnnouncementError:
        return data, None


def stage(path: Path, live_dir: Path, item: announcement.SiteAnnouncement) -> set[str]:
    """Puts `item` at `path` unless it is there and live already. Says which release folders
    an announcement may still name: this one, the one staged before it, which a mirror a
    publication behind still serves, and the live one."""
    data = announcement.encode(item)
    staged, previous = _read(path)
    live, live_release = _read(live_dir / announcement.LIVE_FILE)
    if staged != data:
        site_files.replace(path, data)
        log.info("Nové ohlášení pro webový server: %s", path)
    elif live != data:
        site_files.replace(path, data)
        log.warning("Webový server ohlášení %s ještě nepřevzal, zapisuje se znovu", path)
    return {item.release_id, previous, live_release} - {None, ""}
