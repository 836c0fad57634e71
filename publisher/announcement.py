"""The announcement: everything of a publication that the web server's configuration depends on
(the version answer, the release folder it names, which paths are readings), handed from the
publisher to root's apply tool as a small JSON file. The publisher writes it; root reads it as
data another user wrote, so every value is checked against what the maps may carry."""

from __future__ import annotations

import json
import os
import re
import stat
from dataclasses import dataclass
from pathlib import Path

from publisher.config import SAFE_PATH
from publisher.versions import Announcement, Release, version_parts

# What the apply tool keeps beside the maps nginx includes: the announcement it made them from,
# which tells the publisher what is live.
LIVE_FILE = "announcement.json"
MAX_BYTES = 1 << 20  # a thousand stations take some fifty kilobytes
_MAX_PATHS = 10_000
_MAX_PATH_LENGTH = 255
_MAX_SIZE = 1 << 30
_MAX_VERSION_PART = 0xFFFF  # a Windows file version is four 16-bit numbers
_MAX_DATE_LENGTH = 64
# A date reaches nginx's configuration and the answer's record: printable ASCII without what
# nginx reads as a variable, a quote, an escape, the end of a directive or a block, or what
# splits the record.
_NOT_IN_DATE = re.compile(r'[$"|\\;{}]')
_VERSION_LENGTH = 4 * len(str(_MAX_VERSION_PART)) + 3  # leading zeros beyond it are noise
# The release's folder under the site's releases/, never "." or "..".
_RELEASE_ID = re.compile(r"[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}")
_KEYS = {"monitor", "downloader", "tpl_date", "pwc_date", "release", "readings"}
_PROGRAM_KEYS = {"version", "size"}
_SHOWN = 60  # characters of a wrong value that an error shows


class AnnouncementError(ValueError):
    pass


@dataclass(frozen=True)
class SiteAnnouncement:
    answer: Announcement
    release_id: str  # the folder under releases/ holding the announced programs; "" for none
    readings_paths: tuple[str, ...]


def encode(item: SiteAnnouncement) -> bytes:
    """The file's bytes; the same announcement always gives the same bytes, so that the
    publisher can tell the live one from its own by comparing them."""
    release = item.answer.release
    document = {
        "monitor": {"version": release.monitor_version, "size": release.monitor_size},
        "downloader": {"version": release.downloader_version, "size": release.downloader_size},
        "tpl_date": item.answer.tpl_date, "pwc_date": item.answer.pwc_date,
        "release": item.release_id, "readings": list(item.readings_paths),
    }
    return (json.dumps(document, indent=1, sort_keys=True) + "\n").encode("ascii")


def _refuse(field: str, problem: str) -> AnnouncementError:
    return AnnouncementError(f"pole {field}: {problem}")


def _shown(value: object) -> str:
    text = repr(value)
    return text if len(text) <= _SHOWN else text[:_SHOWN] + "…"


def _table(value: object, keys: set[str], field: str) -> dict:
    if not isinstance(value, dict):
        raise _refuse(field, "není objekt")
    if set(value) != keys:
        raise _refuse(field, f"nemá právě klíče {', '.join(sorted(keys))}")
    return value


def _version(value: object, field: str) -> str:
    parts = version_parts(value) if isinstance(value, str) and \
        len(value) <= _VERSION_LENGTH else None
    if parts is None or max(int(part) for part in parts) > _MAX_VERSION_PART:
        raise _refuse(field, f"{_shown(value)} není verze z čísel do {_MAX_VERSION_PART} "
                             "s tečkami")
    return value


def _size(value: object, field: str) -> int | None:
    if value is None:
        return None
    if type(value) is not int or not 0 < value <= _MAX_SIZE:
        raise _refuse(field, f"{_shown(value)} není velikost v bajtech do {_MAX_SIZE}")
    return value


def _date(value: object, field: str) -> str:
    if not isinstance(value, str) or len(value) > _MAX_DATE_LENGTH or not value.isascii() or \
            not value.isprintable() or _NOT_IN_DATE.search(value):
        raise _refuse(field, f"{_shown(value)} není datum z tisknutelných znaků ASCII "
                             f"bez $ \" | \\ ; {{ }}")
    return value


def _release_id(value: object) -> str:
    if not isinstance(value, str) or value and not _RELEASE_ID.fullmatch(value):
        raise _refuse("release", f"{_shown(value)} není jméno složky vydání")
    return value


def _readings(value: object) -> tuple[str, ...]:
    if not isinstance(value, list) or len(value) > _MAX_PATHS:
        raise _refuse("readings", f"není seznam nejvýš {_MAX_PATHS} cest")
    for index, path in enumerate(value):
        if not isinstance(path, str) or len(path) > _MAX_PATH_LENGTH or \
                not SAFE_PATH.fullmatch(path):
            raise _refuse(f"readings[{index}]", f"{_shown(path)} není cesta na serveru")
    if len(set(value)) != len(value):
        raise _refuse("readings", "opakuje cestu")
    return tuple(value)


def decode(data: bytes) -> SiteAnnouncement:
    """The announcement in `data`, each value checked; AnnouncementError names the first one
    that is wrong."""
    if len(data) > MAX_BYTES:
        raise AnnouncementError(f"soubor je delší než {MAX_BYTES} bajtů")
    try:
        document = json.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, ValueError, RecursionError) as error:
        raise AnnouncementError(f"není platný JSON: {error}") from None
    top = _table(document, _KEYS, "(soubor)")
    monitor = _table(top["monitor"], _PROGRAM_KEYS, "monitor")
    downloader = _table(top["downloader"], _PROGRAM_KEYS, "downloader")
    release = Release(
        monitor_version=_version(monitor["version"], "monitor.version"),
        monitor_size=_size(monitor["size"], "monitor.size"),
        downloader_version=_version(downloader["version"], "downloader.version"),
        downloader_size=_size(downloader["size"], "downloader.size"))
    release_id = _release_id(top["release"])
    if not release_id and (release.monitor_size or release.downloader_size):
        raise _refuse("release", "ohlašuje programy bez složky, odkud se stahují")
    return SiteAnnouncement(Announcement(release, _date(top["tpl_date"], "tpl_date"),
                                         _date(top["pwc_date"], "pwc_date")),
                            release_id, _readings(top["readings"]))


def read_bounded(path: Path, limit: int = MAX_BYTES) -> bytes:
    """At most `limit` + 1 bytes of a regular file, refusing what another user could put in
    its place to make the reader hang or read elsewhere: a link, a pipe, a device."""
    descriptor = os.open(path, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC)
    with os.fdopen(descriptor, "rb") as file:
        if not stat.S_ISREG(os.fstat(file.fileno()).st_mode):
            raise AnnouncementError(f"{path} není obyčejný soubor")
        return file.read(limit + 1)


def read(path: Path) -> SiteAnnouncement:
    """The announcement in the file `path`; AnnouncementError for a file that cannot be read
    or holds a wrong one."""
    try:
        data = read_bounded(path)
    except OSError as error:
        raise AnnouncementError(f"{path} nelze přečíst: {error}") from None
    return decode(data)
