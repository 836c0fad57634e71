"""The nginx configuration that serves the published folder: each kind of file with the type and
cache time the programs expect, nothing else, and the version answer without a script."""

from __future__ import annotations

from pathlib import Path

from publisher.nginx_syntax import nginx_block, nginx_text, served_as
from publisher.versions import TEXT_TYPE, Announcement, nginx_maps, version_location

PAGE_TYPE = "text/html; charset=utf-8"
READINGS_CACHE = "max-age=60"  # readings change with each run of the publisher
PAGE_CACHE = "max-age=300"
# A program and its signed manifest must never come from two publications.
PROGRAM_CACHE = "no-cache"
_READINGS_LOCATION = "@readings"
# Room nginx needs in a hash bucket besides a key: the value's pointer, the key's length and
# alignment, and the bucket's end.
_BUCKET_OVERHEAD = 32


def _map_hash_sizes(readings_paths: list[str]) -> str:
    """Hash sizes that hold every readings path; nginx takes them before the first map."""
    longest = max((len(path) for path in readings_paths), default=0)
    bucket = 64
    while bucket < longest + _BUCKET_OVERHEAD:
        bucket *= 2
    return (f"map_hash_bucket_size {bucket};\n"
            f"map_hash_max_size {max(2048, 4 * len(readings_paths))};\n")


def _readings_map(readings_paths: list[str]) -> str:
    """Which request paths are readings files, as a hash: found in one step however many
    stations there are, where a location for each would be a thousand locations to configure
    and search."""
    entries = "".join(f"{nginx_text(path)} 1;\n" for path in readings_paths)
    return nginx_block("map $uri $zorbit_readings", 'default "";\n' + entries)


def _location(match: str, directives: str) -> str:
    return nginx_block(f"location {match}", directives)


def site_config(root: Path, listen: str, server_name: str, readings_paths: list[str],
                announcement: Announcement) -> str:
    """One file for nginx's http context (e.g. /etc/nginx/sites-enabled/) serving the folder
    `root` at `listen` ("127.0.0.1:8080", "80", "[::]:80")."""
    server = "".join((
        f"listen {nginx_text(listen)};\n",
        f"server_name {nginx_text(server_name)};\n",
        f"root {nginx_text(str(root.absolute()))};\n",
        # Readings paths may end in ".php" or ".html" like pages, so they are told apart before
        # any location is chosen; the named location serves the file of the unchanged path.
        f"error_page 418 = {_READINGS_LOCATION};\n",
        nginx_block("if ($zorbit_readings)", "return 418;"),
        _location(_READINGS_LOCATION, served_as(TEXT_TYPE, READINGS_CACHE)),
        version_location(announcement),
        # try_files serves the index here, not through the pages' location.
        _location("= /", served_as(PAGE_TYPE, PAGE_CACHE) + "try_files /index.html =404;"),
        # The publisher writes each file under a temporary name starting with a dot first.
        _location('~ "/\\."', "return 404;"),
        _location('~ "^/(?:tpl|pwc)\\.ini$"', served_as(TEXT_TYPE, PAGE_CACHE)),
        _location('~ "\\.(?:html|php)$"', served_as(PAGE_TYPE, PAGE_CACHE)),
        _location('~ "\\.png$"', served_as("image/png", PAGE_CACHE)),
        _location('~ "^/(?:zorbit2|gorlan)\\.exe(?:\\.sig)?$"',
                  served_as("application/octet-stream", PROGRAM_CACHE)),
        _location("/", "return 404;"),
    ))
    return (_map_hash_sizes(readings_paths) + nginx_maps(announcement) +
            _readings_map(readings_paths) + nginx_block("server", server))
