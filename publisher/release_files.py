"""The update files of a release on the site: both programs and their signed manifests, in a
folder of the release's own under releases/, which only the announcement naming it makes the
web server serve. Folders no announcement may still name are removed."""

from __future__ import annotations

import hashlib
import shutil
from dataclasses import dataclass
from pathlib import Path

from publisher import site_files
from publisher.nginx import RELEASES_FOLDER
from publisher.versions import Release, program_version

MONITOR, DOWNLOADER = "zorbit2.exe", "gorlan.exe"
MANIFEST_SUFFIX = ".sig"
# The programs and their signed manifests, as the site names them.
FILES = tuple(name + suffix for name in (MONITOR, DOWNLOADER) for suffix in ("", MANIFEST_SUFFIX))
_DIGEST_LENGTH = 16  # hexadecimal digits of the files' digest in the folder's name


class ReleaseError(RuntimeError):
    pass


@dataclass(frozen=True)
class PublishedRelease:
    release: Release
    folder_id: str  # the folder under releases/: both versions and a digest of the files
    downloads: dict[str, int]  # each program's size, by its name


def _folder_id(release: Release, files: dict[str, bytes]) -> str:
    digest = hashlib.sha256()
    for name, data in sorted(files.items()):
        digest.update(f"{name}\0{len(data)}\0".encode())
        digest.update(data)
    return (f"{release.monitor_version}-{release.downloader_version}-"
            f"{digest.hexdigest()[:_DIGEST_LENGTH]}")


def publish_release(folder: Path, out: Path) -> PublishedRelease:
    """Copies the release's files into their folder of the site and says what they are; a
    release missing a file publishes nothing, since a program without its manifest is refused
    by every monitor."""
    missing = [name for name in FILES if not (folder / name).is_file()]
    if missing:
        raise ReleaseError(f"Ve vydání {folder} chybí {', '.join(missing)}")
    try:
        versions = {name: program_version(folder / name) for name in (MONITOR, DOWNLOADER)}
    except ValueError as error:
        raise ReleaseError(f"Ve vydání {folder}: {error}") from None
    files = {name: (folder / name).read_bytes() for name in FILES}
    release = Release(monitor_version=versions[MONITOR], monitor_size=len(files[MONITOR]),
                      downloader_version=versions[DOWNLOADER],
                      downloader_size=len(files[DOWNLOADER]))
    folder_id = _folder_id(release, files)
    for name, data in files.items():
        site_files.publish(out, f"{RELEASES_FOLDER}/{folder_id}/{name}", data)
    return PublishedRelease(release, folder_id,
                            {name: len(files[name]) for name in (MONITOR, DOWNLOADER)})


def remove_releases_but(out: Path, kept: set[str]) -> list[str]:
    """Deletes the release folders of the site not in `kept`; says which."""
    releases = out / RELEASES_FOLDER
    removed = sorted(path.name for path in releases.iterdir()
                     if path.is_dir() and path.name not in kept) if releases.is_dir() else []
    for name in removed:
        shutil.rmtree(releases / name)
    return removed
