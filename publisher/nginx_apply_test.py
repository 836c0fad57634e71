"""Root's apply tool between the publisher and a real nginx on loopback: a release's programs
change only with the answer that announces them, a refused configuration is tried again, and an
announcement that could change nginx beyond its maps changes nothing."""

from __future__ import annotations

import json
import logging
import os
from pathlib import Path

import pytest

from harness.nginx import Nginx, data_server, requires_nginx
from publisher import announcement
from publisher.nginx_apply import apply
from publisher.release_files import MANIFEST_SUFFIX, MONITOR
from publisher.release_files_test import Host, make_release

OLD_MONITOR = "Zorbit2|1.0.0.0"


@pytest.fixture
def host(tmp_path) -> Host:
    return Host(tmp_path, Nginx.free_port())


@pytest.fixture
def releases(tmp_path) -> tuple[Path, Path]:
    return (make_release(tmp_path / "a", "1.0.1.0", 1088),
            make_release(tmp_path / "b", "1.0.2.0", 2000))


def offered(nginx: Nginx) -> tuple[str, int, bytes, bytes]:
    """The monitor's version and size the answer announces, and the program and manifest
    served."""
    fields = nginx.get(f"/soft/newver.php?{OLD_MONITOR}").body.decode().split("|")
    return (fields[1], int(fields[4]), nginx.get(f"/{MONITOR}").body,
            nginx.get(f"/{MONITOR}{MANIFEST_SUFFIX}").body)


def offer(release: Path, version: str) -> tuple[str, int, bytes, bytes]:
    program = (release / MONITOR).read_bytes()
    return version, len(program), program, (release / (MONITOR + MANIFEST_SUFFIX)).read_bytes()


@requires_nginx
def test_a_release_is_served_only_under_the_announcement_that_names_it(host, releases):
    a, b = releases
    host.run(a)
    with data_server(host.folder / "nginx", host.port, host.out, host.staged,
                     host.live) as nginx:
        assert offered(nginx) == offer(a, "1.0.1.0")
        host.run(b, minutes_later=5)
        assert offered(nginx) == offer(a, "1.0.1.0")
        with nginx.reloading() as reload:
            assert apply(host.staged, host.live, nginx.command, reload)
        assert offered(nginx) == offer(b, "1.0.2.0")


@requires_nginx
def test_a_refused_configuration_keeps_the_live_one_and_is_tried_again_on_the_next_run(
        host, releases, caplog):
    a, b = releases
    host.run(a)
    with data_server(host.folder / "nginx", host.port, host.out, host.staged,
                     host.live) as nginx:
        live_files = {path.name: path.read_bytes() for path in host.live.iterdir()}
        host.run(b, minutes_later=5)
        staged = host.staged.stat()
        # "false -t -q": nginx's check fails.
        assert not apply(host.staged, host.live, ["false"], nginx.reload_command)
        assert {path.name: path.read_bytes() for path in host.live.iterdir()} == live_files
        assert offered(nginx) == offer(a, "1.0.1.0")
        with caplog.at_level(logging.WARNING, logger="publisher"):
            host.run(b, minutes_later=10)
        assert "ještě nepřevzal" in caplog.text
        assert (host.staged.stat().st_ino, host.staged.stat().st_mtime_ns) != \
            (staged.st_ino, staged.st_mtime_ns)  # what makes the path unit start the tool
        with nginx.reloading() as reload:
            assert apply(host.staged, host.live, nginx.command, reload)
        assert offered(nginx) == offer(b, "1.0.2.0")
        caplog.clear()
        with caplog.at_level(logging.WARNING, logger="publisher"):
            host.run(b, minutes_later=15)
        assert "ještě nepřevzal" not in caplog.text


_LEFT_OUT = object()


def _document(**changes) -> bytes:
    """A good announcement with the changes given, a key _LEFT_OUT left out."""
    document = {"monitor": {"version": "1.0.2.0", "size": 2000},
                "downloader": {"version": "1.1.1.0", "size": 900},
                "tpl_date": "16.12.2026", "pwc_date": "14. 12. 2026",
                "release": "1.0.2.0-1.1.1.0-0123456789abcdef", "readings": ["/online/praha.php"]}
    document.update(changes)
    return json.dumps({key: value for key, value in document.items()
                       if value is not _LEFT_OUT}).encode()


def _written(data: bytes):
    return lambda path: path.write_bytes(data)


def _linked(path: Path) -> None:
    target = path.with_name("elsewhere.json")
    target.write_bytes(_document())
    path.symlink_to(target)


HOSTILE = {
    "version that ends the directive": _written(_document(monitor={
        "version": '1.0"; access_log /root/x; "', "size": 2000})),
    "version with a fifth part": _written(_document(monitor={"version": "1.0.2.0.1",
                                                             "size": 2000})),
    "version part over 16 bits": _written(_document(monitor={"version": "1.65536",
                                                             "size": 2000})),
    "date that ends the directive": _written(_document(tpl_date='1"; access_log /root/x; "')),
    "date with a variable": _written(_document(pwc_date="$request_uri")),
    "date with a brace": _written(_document(pwc_date="14. 12. }")),
    "date outside ASCII": _written(_document(pwc_date="14. září")),
    "path with a brace": _written(_document(readings=["/online/{praha}.php"])),
    "path up the tree": _written(_document(readings=["/online/../../etc/passwd"])),
    "path with a quote": _written(_document(readings=['/online/a";.php'])),
    "path twice": _written(_document(readings=["/online/a.php", "/online/a.php"])),
    "release folder up the tree": _written(_document(release="..")),
    "release folder with a slash": _written(_document(release="a/../../etc")),
    "programs without a folder": _written(_document(release="")),
    "size as text": _written(_document(monitor={"version": "1.0.2.0", "size": "2000"})),
    "size as truth": _written(_document(monitor={"version": "1.0.2.0", "size": True})),
    "size below one": _written(_document(monitor={"version": "1.0.2.0", "size": -1})),
    "size as a fraction": _written(_document(monitor={"version": "1.0.2.0", "size": 20.5})),
    "version as a number": _written(_document(downloader={"version": 1, "size": 900})),
    "readings as text": _written(_document(readings="/online/praha.php")),
    "key missing": _written(_document(tpl_date=_LEFT_OUT)),
    "key unknown": _written(_document(access_log="/root/x")),
    "not JSON": _written(b"map $uri $x { }"),
    "a list": _written(b"[]"),
    "nested deep": _written(b"[" * 100_000 + b"]" * 100_000),
    "oversized": _written(_document().replace(b"[", b"[" + b" " * announcement.MAX_BYTES, 1)),
    "link": _linked,
    "pipe": lambda path: os.mkfifo(path),
    "missing": lambda path: None,
}


@pytest.mark.parametrize("make", HOSTILE.values(), ids=HOSTILE.keys())
def test_a_hostile_announcement_is_refused_and_nothing_changes(tmp_path, make, caplog):
    staged, live = tmp_path / "staged" / "announcement.json", tmp_path / "live"
    staged.parent.mkdir()
    staged.write_bytes(_document())
    assert apply(staged, live, ["true"], ["true"])
    before = {path.name: path.read_bytes() for path in live.iterdir()}
    staged.unlink()
    make(staged)
    reloaded = tmp_path / "reloaded"
    with caplog.at_level(logging.ERROR, logger="publisher"):
        assert not apply(staged, live, ["true"], ["touch", str(reloaded)])
    assert "se odmítá" in caplog.text
    assert not reloaded.exists()
    assert {path.name: path.read_bytes() for path in live.iterdir()} == before
