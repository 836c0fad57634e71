"""nginx's configuration of the site, in two parts. The site itself (the folder, each kind of
file with the type and cache time the programs expect, nothing else, the version answer without
a script) is fixed: root makes it once. It includes the maps, which root's apply tool makes from
each announcement: the version answer's entries, the release folder the programs come from, the
readings paths."""

from __future__ import annotations

from pathlib import Path

from publisher.announcement import SiteAnnouncement
from publisher.nginx_syntax import nginx_block, nginx_text, served_as
from publisher.versions import ANSWER_PATH, TEXT_TYPE, nginx_maps, record_of_variables

PAGE_TYPE = "text/html; charset=utf-8"
READINGS_CACHE = "max-age=60"  # readings change with each run of the publisher
PAGE_CACHE = "max-age=300"
# A program and its signed manifest must never come from two publications.
PROGRAM_CACHE = "no-cache"
RELEASES_FOLDER = "releases"  # under the site's root, a folder for each release
MAPS_FILE = "announcement.conf"  # in the apply tool's folder
_READINGS_LOCATION = "@readings"
# Room nginx needs in a hash bucket besides a key: the value's pointer, the key's length and
# alignment, and the bucket's end.
_BUCKET_OVERHEAD = 32
# The version answer's record, field by field as versions.answer() gives it: the flags and
# dates from nginx_maps, the rest from the announcement's constants.


def _map_hash_sizes(readings_paths: tuple[str, ...]) -> str:
    """Hash sizes that hold every readings path; nginx takes them before the first map."""
    longest = max((len(path) for path in readings_paths), default=0)
    bucket = 64
    while bucket < longest + _BUCKET_OVERHEAD:
        bucket *= 2
    return (f"map_hash_bucket_size {bucket};\n"
            f"map_hash_max_size {max(2048, 4 * len(readings_paths))};\n")


def _readings_map(readings_paths: tuple[str, ...]) -> str:
    """Which request paths are readings files, as a hash: found in one step however many
    stations there are, where a location for each would be a thousand locations to configure
    and search."""
    entries = "".join(f"{nginx_text(path)} 1;\n" for path in readings_paths)
    return nginx_block("map $uri $zorbit_readings", 'default "";\n' + entries)


def _constant(variable: str, value: str) -> str:
    return nginx_block(f'map "" ${variable}', f"default {nginx_text(value)};")


def announcement_maps(item: SiteAnnouncement) -> str:
    """The maps (http context) that the site's configuration includes, for an announcement
    whose values announcement.decode has checked."""
    release = item.answer.release

    def size(value: int | None) -> str:
        return "" if value is None else str(value)

    constants = {"zorbit_release": item.release_id,
                 "zorbit_monitor_version": release.monitor_version,
                 "zorbit_monitor_size": size(release.monitor_size),
                 "zorbit_downloader_version": release.downloader_version,
                 "zorbit_downloader_size": size(release.downloader_size)}
    return (_map_hash_sizes(item.readings_paths) + nginx_maps(item.answer) +
            _readings_map(item.readings_paths) +
            "".join(_constant(variable, value) for variable, value in constants.items()))


def _location(match: str, directives: str) -> str:
    return nginx_block(f"location {match}", directives)


def _version_location() -> str:
    return _location(f"= {ANSWER_PATH}", served_as(TEXT_TYPE, "no-cache") +
                     f"return 200 {nginx_text(record_of_variables('zorbit_'))};\n")


def _programs_location() -> str:
    """The programs and their manifests from the folder of the live announcement, so that they
    change in the same reload as the answer that announces them."""
    folder = f"/{RELEASES_FOLDER}/${{zorbit_release}}/${{zorbit_program}}"
    return _location('~ "^/(?<zorbit_program>(?:zorbit2|gorlan)\\.exe(?:\\.sig)?)$"',
                     served_as("application/octet-stream", PROGRAM_CACHE) +
                     nginx_block('if ($zorbit_release = "")', "return 404;") +
                     f"try_files {nginx_text(folder)} =404;\n")


def site_config(root: Path, listen: str, server_name: str, maps: Path) -> str:
    """One file for nginx's http context (e.g. /etc/nginx/sites-enabled/) serving the folder
    `root` at `listen` ("127.0.0.1:8080", "80", "[::]:80"), with the maps of the file `maps`."""
    server = "".join((
        f"listen {nginx_text(listen)};\n",
        # Each name a word of its own: one quoted word with a blank is one name with a blank.
        f"server_name {' '.join(nginx_text(name) for name in server_name.split())};\n",
        f"root {nginx_text(str(root.absolute()))};\n",
        # Readings paths may end in ".php" or ".html" like pages, so they are told apart before
        # any location is chosen; the named location serves the file of the unchanged path.
        f"error_page 418 = {_READINGS_LOCATION};\n",
        nginx_block("if ($zorbit_readings)", "return 418;"),
        _location(_READINGS_LOCATION, served_as(TEXT_TYPE, READINGS_CACHE)),
        _version_location(),
        # try_files serves the index here, not through the pages' location.
        _location("= /", served_as(PAGE_TYPE, PAGE_CACHE) + "try_files /index.html =404;"),
        # The publisher writes each file under a temporary name starting with a dot first.
        _location('~ "/\\."', "return 404;"),
        _location('~ "^/(?:tpl|pwc)\\.ini$"', served_as(TEXT_TYPE, PAGE_CACHE)),
        _location('~ "\\.(?:html|php)$"', served_as(PAGE_TYPE, PAGE_CACHE)),
        _location('~ "\\.png$"', served_as("image/png", PAGE_CACHE)),
        _programs_location(),
        _location("/", "return 404;"),
    ))
    return f"include {nginx_text(str(maps))};\n" + nginx_block("server", server)
