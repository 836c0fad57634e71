"""One publishing run: gather what the upstreams say, render the site, put every changed file
in place, and last stage the announcement of what the files hold for the web server."""

from __future__ import annotations

import fcntl
import logging
import os
from dataclasses import dataclass, field
from pathlib import Path

from publisher import site_files, staging, state
from publisher.announcement import SiteAnnouncement
from publisher.config import Config
from publisher.gather import gather
from publisher.release_files import (PublishedRelease, ReleaseError, publish_release,
                                     remove_releases_but)
from publisher.render import Site, render
from publisher.versions import Announcement, Release

log = logging.getLogger("publisher")
# Announced while no release is configured: a version no monitor is older than.
NO_RELEASE = Release(monitor_version="0", monitor_size=None, downloader_version="0",
                     downloader_size=None)


class RunningAlready(RuntimeError):
    pass


@dataclass
class Outcome:
    written: list[str] = field(default_factory=list)  # the site's files that changed


def state_folder(config: Config, out: Path) -> Path:
    return config.state_dir or out.with_name(out.name + ".state")


def _release(config: Config, out: Path) -> PublishedRelease | None:
    if config.release is None:
        return None
    try:
        return publish_release(config.release, out)
    except (OSError, ReleaseError) as error:
        log.error("Vydání se nezveřejní: %s", error)
        return None


def _announce(config: Config, out: Path, site: Site, published: PublishedRelease | None) -> None:
    """Stages what the web server is to announce, and removes the release folders that no
    announcement names any more."""
    named = {published.folder_id} if published else set()
    if config.serving.announcement is not None:
        answer = Announcement(published.release if published else NO_RELEASE, site.tpl_date,
                              site.pwc_date)
        item = SiteAnnouncement(answer, published.folder_id if published else "",
                                tuple(station.path for station in config.stations))
        named |= staging.stage(config.serving.announcement, config.serving.live_dir, item)
    for name in remove_releases_but(out, named):
        log.info("Odstraněno vydání, které už žádné ohlášení nejmenuje: %s", name)


def run(config: Config, out: Path, now: int) -> Outcome:
    folder = state_folder(config, out)
    folder.mkdir(parents=True, exist_ok=True)
    out.mkdir(parents=True, exist_ok=True)
    with open(folder / "lock", "w") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            raise RunningAlready("Předchozí běh publikování ještě neskončil.") from None
        for path in site_files.remove_leftovers(out):
            log.warning("Odstraněn zbytek přerušeného zápisu: %s", path)
        known = state.load(folder)
        gather(config, known, now)
        published = _release(config, out)
        site = render(config, known, now, published.release if published else None,
                      published.downloads if published else {})
        outcome = Outcome([path for path, data in site.files.items()
                           if site_files.publish(out, path, data)])
        _announce(config, out, site, published)
        state.save(folder, known)
        log.info("Zveřejněno %d změněných souborů (pid %d)", len(outcome.written), os.getpid())
        return outcome
