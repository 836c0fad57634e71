"""The site's configuration with the maps of an announcement, served by a real nginx on a
loopback port."""

from __future__ import annotations

from pathlib import Path

import pytest

from harness.nginx import Nginx, data_server, requires_nginx
from publisher import announcement
from publisher.announcement import SiteAnnouncement
from publisher.versions import Announcement, Release
from publisher.versions_test import ANNOUNCEMENT, ANSWERS, sent_forms

pytestmark = requires_nginx

READINGS = ["/online/praha.php", "/online/snezka", "/stanice/brno.html", "/online/ostrava.php"]
TEXT = "text/plain; charset=windows-1250"
PAGE = "text/html; charset=utf-8"
PROGRAM = "application/octet-stream"
RELEASE = "1.0.1.0-1.1.1.0-0123456789abcdef"
OTHER_RELEASE = "1.0.0.0-1.1.0.0-fedcba9876543210"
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
    f"releases/{RELEASE}/zorbit2.exe": b"MZ monitor",
    f"releases/{RELEASE}/zorbit2.exe.sig": b"monitor manifest",
    f"releases/{RELEASE}/gorlan.exe": b"MZ downloader",
    f"releases/{RELEASE}/gorlan.exe.sig": b"downloader manifest",
    f"releases/{OTHER_RELEASE}/zorbit2.exe": b"MZ older monitor",
    # Written but never published: the publisher's files on their way, and what it keeps.
    "online/.praha.php.tmp8731": b"Praha|half",
    ".tpl.ini.tmp12": b"[Main]",
    "soft/zorbit/.t_rekordy.php.tmp3": b"<p>half",
    "soft/zorbit/.graf.png": b"\x89PNG",
    ".stare/index.html": b"<p>old",
    "state.json": b"{}",
}


def served(work: Path, site: Path, item: SiteAnnouncement) -> Nginx:
    """nginx serving `site` with the maps of `item`, once started."""
    staged = work / "announcement.json"
    staged.write_bytes(announcement.encode(item))
    return data_server(work / "nginx", Nginx.free_port(), site, staged, work / "live")


@pytest.fixture(scope="module")
def folder(tmp_path_factory) -> Path:
    root = tmp_path_factory.mktemp("site")
    for name, data in FILES.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_bytes(data)
    return root


@pytest.fixture(scope="module")
def nginx(folder, tmp_path_factory):
    item = SiteAnnouncement(ANNOUNCEMENT, RELEASE, tuple(READINGS))
    with served(tmp_path_factory.mktemp("nginx"), folder, item) as server:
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
    ("/zorbit2.exe", f"releases/{RELEASE}/zorbit2.exe", PROGRAM, "no-cache"),
    ("/zorbit2.exe.sig", f"releases/{RELEASE}/zorbit2.exe.sig", PROGRAM, "no-cache"),
    ("/gorlan.exe", f"releases/{RELEASE}/gorlan.exe", PROGRAM, "no-cache"),
    ("/gorlan.exe.sig", f"releases/{RELEASE}/gorlan.exe.sig", PROGRAM, "no-cache"),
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
    f"/releases/{RELEASE}/zorbit2.exe", f"/releases/{OTHER_RELEASE}/zorbit2.exe",
    "/zorbit2.exe.sig.sig",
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


def test_without_a_release_no_program_is_served(folder, tmp_path):
    bare = Announcement(Release("1.0.1.0", None, "1.1.1.0", None), tpl_date="", pwc_date="")
    with served(tmp_path, folder, SiteAnnouncement(bare, "", tuple(READINGS))) as nginx:
        assert nginx.get("/zorbit2.exe").status == 404
        assert nginx.get("/gorlan.exe.sig").status == 404


def test_a_thousand_stations_with_long_paths_are_served(tmp_path):
    paths = [f"/online/{'stanice-s-dlouhym-nazvem-' * 4}{number}.php" for number in range(1000)]
    root = tmp_path / "site"
    (root / "online").mkdir(parents=True)
    (root / paths[-1].lstrip("/")).write_bytes(b"Daleko|1")
    with served(tmp_path, root, SiteAnnouncement(ANNOUNCEMENT, RELEASE, tuple(paths))) as nginx:
        got = nginx.get(paths[-1])
        assert (got.status, got.body, got.headers["content-type"]) == (200, b"Daleko|1", TEXT)
