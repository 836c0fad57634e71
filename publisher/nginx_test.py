"""The generated site configuration, served by a real nginx on a loopback port."""

from __future__ import annotations

from pathlib import Path

import pytest

from harness.nginx import Nginx, requires_nginx
from publisher.nginx import site_config
from publisher.versions import Announcement, Release, answer
from publisher.versions_test import ANNOUNCEMENT, ANSWERS, CURRENT, sent_forms

pytestmark = requires_nginx

READINGS = ["/online/praha.php", "/online/snezka", "/stanice/brno.html", "/online/ostrava.php"]
TEXT = "text/plain; charset=windows-1250"
PAGE = "text/html; charset=utf-8"
PROGRAM = "application/octet-stream"
FILES = {
    "index.html": "<p>Portál</p>".encode(),
    "index.php": "<p>Portál autorů</p>".encode(),
    "mapa.php": b"<p>mapa</p>",
    "soft/zorbit/t_predpoved.php": "<p>Předpověď</p>".encode(),
    "soft/zorbit/t_rekordy.php": b"<p>rekordy</p>",
    "soft/zorbit/graf.png": b"\x89PNG\r\n\x1a\n",
    "online/praha.php": "Praha|180|3,4|80|Jasno|5|1013|Naměřeno v 12:00".encode("cp1250"),
    "online/snezka": "Sněžka|0".encode("cp1250"),
    "stanice/brno.html": b"Brno|90",
    "tpl.ini": b"[Main]\r\nD=16.12.2026\r\n",
    "pwc.ini": b"[Main]\r\nD=14. 12. 2026\r\n",
    "zorbit2.exe": b"MZ monitor",
    "zorbit2.exe.sig": b"monitor manifest",
    "gorlan.exe": b"MZ downloader",
    "gorlan.exe.sig": b"downloader manifest",
    # Written but never published: the publisher's files on their way, and what it keeps.
    "online/.praha.php.tmp8731": b"Praha|half",
    ".tpl.ini.tmp12": b"[Main]",
    "soft/zorbit/.t_rekordy.php.tmp3": b"<p>half",
    "soft/zorbit/.graf.png": b"\x89PNG",
    ".stare/index.html": b"<p>old",
    "state.json": b"{}",
}


def site(folder: Path, port: int, announcement: Announcement) -> str:
    return site_config(folder, f"127.0.0.1:{port}", "zorbit.test", READINGS, announcement)


@pytest.fixture(scope="module")
def folder(tmp_path_factory) -> Path:
    root = tmp_path_factory.mktemp("site")
    for name, data in FILES.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_bytes(data)
    return root


@pytest.fixture(scope="module")
def nginx(folder, tmp_path_factory):
    port = Nginx.free_port()
    with Nginx(tmp_path_factory.mktemp("nginx"), port, site(folder, port, ANNOUNCEMENT)) as server:
        yield server


@pytest.mark.parametrize("target, file, content_type, cache_control", [
    ("/", "index.html", PAGE, "max-age=300"),
    ("/index.html", "index.html", PAGE, "max-age=300"),
    ("/index.php?zorbit;praha", "index.php", PAGE, "max-age=300"),
    ("/mapa.php?zorb=03", "mapa.php", PAGE, "max-age=300"),
    ("/soft/zorbit/t_predpoved.php", "soft/zorbit/t_predpoved.php", PAGE, "max-age=300"),
    ("/soft/zorbit/t_rekordy.php", "soft/zorbit/t_rekordy.php", PAGE, "max-age=300"),
    ("/online/praha.php", "online/praha.php", TEXT, "max-age=60"),
    # The monitor joins its server address ending in "/" with a path starting with one.
    ("//online/praha.php?t=1700000000", "online/praha.php", TEXT, "max-age=60"),
    ("/online/snezka", "online/snezka", TEXT, "max-age=60"),
    ("/stanice/brno.html", "stanice/brno.html", TEXT, "max-age=60"),
    ("/tpl.ini", "tpl.ini", TEXT, "max-age=300"),
    ("/pwc.ini", "pwc.ini", TEXT, "max-age=300"),
    ("/soft/zorbit/graf.png", "soft/zorbit/graf.png", "image/png", "max-age=300"),
    ("/zorbit2.exe", "zorbit2.exe", PROGRAM, "no-cache"),
    ("/zorbit2.exe.sig", "zorbit2.exe.sig", PROGRAM, "no-cache"),
    ("/gorlan.exe", "gorlan.exe", PROGRAM, "no-cache"),
    ("/gorlan.exe.sig", "gorlan.exe.sig", PROGRAM, "no-cache"),
])
def test_each_kind_of_file_has_its_type_and_cache_time(nginx, target, file, content_type,
                                                        cache_control):
    got = nginx.get(target)
    assert (got.status, got.body) == (200, FILES[file])
    assert got.headers["content-type"] == content_type
    assert got.headers["cache-control"] == cache_control


@pytest.mark.parametrize("target", [
    "/online/.praha.php.tmp8731", "/.tpl.ini.tmp12", "/%2Etpl.ini.tmp12",
    "/soft/zorbit/.t_rekordy.php.tmp3", "/soft/zorbit/.graf.png", "/.stare/index.html",
    "/%2Estare/index.html", "/state.json", "/online/ostrava.php", "/online/",
    "/soft/zorbit/", "/nothing.html", "/soft/zorbit/zorbit2.exe", "/soft/newver.php/x",
])
def test_what_is_not_published_is_not_found(nginx, target):
    assert nginx.get(target).status == 404


@pytest.mark.parametrize("request_text, expected", ANSWERS)
def test_nginx_gives_the_version_answer_of_python(nginx, request_text, expected):
    for query in sent_forms(request_text):
        got = nginx.get("/soft/newver.php?" + query)
        assert (got.status, got.body.decode("cp1250")) == (200, expected), query[:80]
        assert got.headers["content-type"] == TEXT
        assert got.headers["cache-control"] == "no-cache"


def test_a_reload_brings_the_new_announcement(folder, tmp_path):
    target = "/soft/newver.php?" + sent_forms(CURRENT)[0]
    port = Nginx.free_port()
    with Nginx(tmp_path, port, site(folder, port, ANNOUNCEMENT)) as nginx:
        assert nginx.get(target).body.decode() == answer(CURRENT, ANNOUNCEMENT)
        renewed = Announcement(Release("1.0.2.0", None, "1.1.1.0", 312321),
                               tpl_date="", pwc_date="15.12.2026")
        nginx.reload(site(folder, port, renewed))
        for _ in range(5):
            assert nginx.get(target).body.decode() == answer(CURRENT, renewed)


def test_a_thousand_stations_with_long_paths_are_served(tmp_path):
    paths = [f"/online/{'stanice-s-dlouhym-nazvem-' * 4}{number}.php" for number in range(1000)]
    root = tmp_path / "site"
    (root / "online").mkdir(parents=True)
    (root / paths[-1].lstrip("/")).write_bytes(b"Daleko|1")
    port = Nginx.free_port()
    config = site_config(root, f"127.0.0.1:{port}", "zorbit.test", paths, ANNOUNCEMENT)
    with Nginx(tmp_path / "nginx", port, config) as nginx:
        got = nginx.get(paths[-1])
        assert (got.status, got.body, got.headers["content-type"]) == (200, b"Daleko|1", TEXT)
