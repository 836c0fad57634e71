"""The update files of a release on the site: both programs and their signed manifests, put in
place before any answer announces them."""

from __future__ import annotations

from pathlib import Path

from publisher import site_files
from publisher.versions import Release, program_version

MONITOR, DOWNLOADER = "zorbit2.exe", "gorlan.exe"
MANIFEST_SUFFIX = ".sig"
# The programs and their signed manifests, as the site names them.
FILES = tuple(name + suffix for name in (MONITOR, DOWNLOADER) for suffix in ("", MANIFEST_SUFFIX))


class ReleaseError(RuntimeError):
    pass


def publish_release(folder: Path, out: Path) -> tuple[Release, dict[str, int]]:
    """Copies the release's files into the site and says what they are; a release missing a
    file publishes nothing, since a program without its manifest is refused by every monitor."""
    missing = [name for name in FILES if not (folder / name).is_file()]
    if missing:
        raise ReleaseError(f"Ve vydání {folder} chybí {', '.join(missing)}")
    try:
        versions = {name: program_version(folder / name) for name in (MONITOR, DOWNLOADER)}
    except ValueError as error:
        raise ReleaseError(f"Ve vydání {folder}: {error}") from None
    sizes = {}
    for name in FILES:
        data = (folder / name).read_bytes()
        site_files.publish(out, name, data)
        sizes[name] = len(data)
    release = Release(monitor_version=versions[MONITOR], monitor_size=sizes[MONITOR],
                      downloader_version=versions[DOWNLOADER], downloader_size=sizes[DOWNLOADER])
    return release, {name: sizes[name] for name in (MONITOR, DOWNLOADER)}
