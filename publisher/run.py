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


class NothingPublished(RuntimeError):
    """The run could not write its files; the site stays as the previous run left it."""


@dataclass
class Outcome:
    written: list[str] = field(default_factory=list)  # the site's files that changed
    removed: list[str] = field(default_factory=list)  # the site's files no longer published


def state_folder(config: Config, out: Path) -> Path:
    """The folder of the state and the lock, the same however the site's folder is spelt (a
    symlink, "./site/", "site/x/.."), or two runs would each take a lock of their own."""
    if config.state_dir is not None:
        return config.state_dir.resolve()
    site = out.resolve()
    return site.with_name(site.name + ".state")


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
                                tuple(site.readings_paths))
        named |= staging.stage(config.serving.announcement, config.serving.live_dir, item)
    for name in remove_releases_but(out, named):
        log.info("Odstraněno vydání, které už žádné ohlášení nejmenuje: %s", name)


def _remove_leftovers(config: Config, out: Path, folder: Path) -> None:
    """Tidies every folder the run writes: the site with its subfolders, and the state's and
    the web server's folders, which get single files."""
    left = site_files.remove_leftovers(out) + site_files.remove_leftovers(folder, below=False)
    if config.serving.announcement is not None:
        left += site_files.remove_leftovers(config.serving.announcement.parent, below=False)
    for path in left:
        log.warning("Odstraněn zbytek přerušeného zápisu: %s", path)


def _withdraw(out: Path, path: str) -> bool:
    try:
        return site_files.withdraw(out, path)
    except (OSError, ValueError) as error:
        log.warning("Soubor %s, který web už nezveřejňuje, nelze odstranit: %s", path, error)
        return False


def _put_in_place(out: Path, site: Site, known: state.State) -> Outcome:
    """Puts the site's changed files in place, all together, then takes off the site the files
    the previous run published and this one does not; a file that cannot go leaves the others
    to go all the same."""
    try:
        written = site_files.publish_all(out, site.files)
    except OSError as error:
        raise NothingPublished(f"Soubory webu nelze zapsat, zůstává předchozí zveřejnění: "
                               f"{error}") from error
    removed = [path for path in known.published
               if path not in site.files and _withdraw(out, path)]
    known.published = list(site.files)
    return Outcome(written, removed)


def run(config: Config, out: Path, now: int) -> Outcome:
    out = out.resolve()
    folder = state_folder(config, out)
    folder.mkdir(parents=True, exist_ok=True)
    out.mkdir(parents=True, exist_ok=True)
    with open(folder / "lock", "w") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            raise RunningAlready("Předchozí běh publikování ještě neskončil.") from None
        _remove_leftovers(config, out, folder)
        known = state.load(folder)
        state.follow_configuration(known, config.stations, now)
        gather(config, known, now)
        published = _release(config, out)
        site = render(config, known, now, published.release if published else None,
                      published.downloads if published else {})
        outcome = _put_in_place(out, site, known)
        _announce(config, out, site, published)
        state.save(folder, known)
        log.info("Zveřejněno %d změněných souborů, odstraněno %d (pid %d)", len(outcome.written),
                 len(outcome.removed), os.getpid())
        return outcome
