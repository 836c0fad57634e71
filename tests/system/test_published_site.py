"""The data server as its users meet it: the publisher fed by stand-in upstreams on loopback,
nginx serving what it published with the site's configuration and the maps root's apply tool
made of its announcement, and the real monitor reading that site under Wine."""

from __future__ import annotations

import re
import shutil
import time
from pathlib import Path
from urllib.parse import urljoin

import pytest

from harness.build import NEXT_RELEASE
from harness.monitor_window import (answer, control, point_at, press, readings_shown, shown_form,
                                    status_panels, texts)
from harness.nginx import Nginx, data_server, requires_nginx
from harness.probe_client import message_box
from harness.updates import MONITOR_QUESTION, NEXT_DOWNLOADER
from publisher import config, run
from publisher.fake_chmi import FakeChmi, day_of
from publisher.fake_upstream import FakeUpstream
from publisher.sources import chmi_test

pytestmark = requires_nginx
NOW = int(time.time())
DOWNLOADER_QUESTION = (
    "Na Internetu existuje novější verze downloaderu dat Gorlan. Přejete si ji stáhnout?\n"
    f"Vaše verze: 1.1.1.0, verze na Internetu: {NEXT_DOWNLOADER}")


def report(icao: str, rest: str) -> str:
    moment = time.gmtime(NOW - 600)
    return f"METAR {icao} {moment.tm_mday:02d}{moment.tm_hour:02d}{moment.tm_min:02d}Z {rest}"


STATIONS = [("Praha-Ruzyně", "LKPR", "praha", "24012KT 9999 BKN030 M03/M06 Q1013",
             (50.1008, 14.26)),
            ("Brno-Tuřany", "LKTB", "brno", "VRB02KT CAVOK 07/01 Q1020", (49.1513, 16.6944))]
METAR_STATIONS = "".join(
    f'[[station]]\nname = "{name}"\nicao = "{icao}"\npath = "/online/{slug}.php"\n'
    f"latitude = {place[0]}\nlongitude = {place[1]}\n" for name, icao, slug, _, place in STATIONS)
# The institute's Libuš, which no METAR reports, first of the list: the station a new monitor
# shows.
LIBUS = chmi_test.configured(chmi_test.LIBUS)
INSTITUTE_FIRST = (f'[[station]]\nname = "{LIBUS.name}"\nwsi = "{LIBUS.wsi}"\n'
                   f'path = "{LIBUS.path}"\nlatitude = {LIBUS.latitude}\n'
                   f"longitude = {LIBUS.longitude}\n") + METAR_STATIONS


class PublishedSite:
    """One publishing run into a folder that nginx, once started, serves on a free loopback
    port."""

    def __init__(self, folder: Path, upstream: FakeUpstream, sign,
                 stations: str = METAR_STATIONS, chmi_url: str = ""):
        port = Nginx.free_port()
        self.base = f"http://127.0.0.1:{port}/"
        release = folder / "release"
        release.mkdir()
        for name, built in NEXT_RELEASE.items():
            shutil.copy2(built, release / name)
            sign(release / name, name, version=None)
        staged, live = folder / "announcement" / "announcement.json", folder / "live"
        self.settings = config.parse(
            f'servers = ["{self.base}"]\nmetar_url = "{upstream.metar_url}"\n'
            f'metar_fallback_url = ""\nforecast_url = "{upstream.forecast_url}"\n'
            + (f'chmi_url = "{chmi_url}"\n' if chmi_url else "") +
            f'release = "{release}"\n[serving]\nannouncement = "{staged}"\n'
            f'live_dir = "{live}"\nlisten = "127.0.0.1:{port}"\n{stations}'
            f'[[page]]\nname = "Stránka"\naddress = "{{page}}"\n')
        self.out = folder / "site"
        self.publish()
        self.nginx = data_server(folder / "nginx", port, self.out, staged, live)

    def publish(self) -> None:
        run.run(self.settings, self.out, NOW)

    def requests(self) -> list[str]:
        log = self.nginx.error_log.with_name("access.log")
        return re.findall(r'"GET (\S+) HTTP', log.read_text(errors="replace"))


@pytest.fixture
def upstream():
    with FakeUpstream() as fake:
        fake.reports = {icao: [report(icao, rest)] for _, icao, _, rest, _ in STATIONS}
        fake.forecasts = {place: [(3, 0, 2), (71, -4.4, 0.6)] for *_, place in STATIONS}
        yield fake


@pytest.fixture
def site(tmp_path, sign, upstream):
    published = PublishedSite(tmp_path, upstream, sign)
    with published.nginx:
        yield published


@pytest.fixture
def institute_site(tmp_path, sign, upstream):
    """The site with the institute's Libuš first, its newest values seven minutes old."""
    with FakeChmi() as chmi:
        chmi_test.put_day(chmi, day_of(NOW), NOW - chmi_test.NOW)
        published = PublishedSite(tmp_path, upstream, sign, INSTITUTE_FIRST, chmi.now_url)
    with published.nginx:
        yield published


def install_published(site: PublishedSite, install_dir: Path, page: str) -> None:
    """The definition files as the monitor would fetch them from the site, its one page the
    address given."""
    for name in ("tpl.ini", "pwc.ini"):
        data = (site.out / name).read_bytes()
        (install_dir / "Data" / name).write_bytes(
            data.replace(b"{page}", page.encode("cp1250")))


def test_the_monitor_shows_the_published_station_and_is_answered_on_versions(
        rig, monitor, install_dir, site):
    install_published(site, install_dir, site.base + "index.html")
    monitor(f"[Obecne]\nServer={site.base}\nCheckVer=1\n")
    form = readings_shown(rig)
    assert form is not None, "no readings shown"
    shown = texts(form)
    assert "Praha-Ruzyně" in shown and "-3°C" in shown, shown
    assert "240° (6,2m/s)" in shown and "Oblačno" in shown, shown
    assert "Zítra slabé sněžení, teploty -4 až 1 °C." in shown, shown
    assert status_panels(form)[2].startswith("Naměřeno v ")
    assert any(r.endswith("/online/praha.php") for r in site.requests()), site.requests()

    # The check after start-up is answered by nginx's configuration: the published release is
    # newer, the definition files are the ones installed.
    answer(rig, "Ne", MONITOR_QUESTION)
    answer(rig, "Ne", DOWNLOADER_QUESTION)
    assert message_box(rig, "Potvrzení", wait=3) is None, "definitions offered though the same"
    assert any(r.startswith("/soft/newver.php?Zorbit2") for r in site.requests())


def test_the_monitor_shows_a_station_only_the_institute_reports(rig, monitor, install_dir,
                                                               institute_site):
    install_published(institute_site, install_dir, institute_site.base + "index.html")
    monitor(f"[Obecne]\nServer={institute_site.base}\nCheckVer=0\n")
    form = readings_shown(rig)
    assert form is not None, "no readings shown"
    shown = texts(form)
    assert LIBUS.name in shown and "12°C" in shown, shown
    assert "215° (3,4m/s)" in shown and "Oblačno" in shown, shown
    assert status_panels(form)[2].startswith("Naměřeno v "), status_panels(form)
    assert any(r.endswith(LIBUS.path) for r in institute_site.requests())


def test_a_link_of_the_published_map_chooses_its_thermometer(rig, monitor, install_dir, site):
    # The pane under Wine draws nothing to click, so the link is followed as the pane follows
    # a click: the published map's second link, made absolute against the map's address, is
    # the chosen page, which "Aktualizovat" opens while the map is shown.
    map_page = site.base + "soft/zorbit/mapazorbitu.html"
    links = re.findall(r'href="([^"]*zorb=\d\d)"',
                       (site.out / "soft/zorbit/mapazorbitu.html").read_text(encoding="utf-8"))
    install_published(site, install_dir, urljoin(map_page, links[1]))
    monitor(f"[Main]\nPocWebCam=0\n[Obecne]\nServer={site.base}\nCheckVer=0\n")
    form = readings_shown(rig)
    assert form is not None and "Praha-Ruzyně" in texts(form), "no readings shown"
    press(rig, "ctrl+m")
    assert rig.wait_until(lambda: "/soft/zorbit/mapazorbitu.html" in site.requests(), timeout=15)
    point_at(rig, form, control(form, text="Aktualizovat", cls="Button"), None, None, "click", "1")
    assert rig.wait_until(lambda: any(r.endswith("/online/brno.php") for r in site.requests()),
                          timeout=20), site.requests()
    chosen = rig.wait_until(lambda: (form := shown_form(rig, wait=2)) and "Brno-Tuřany" in
                            texts(form) and form, timeout=20)
    assert chosen and "7°C" in texts(chosen), chosen and texts(chosen)
