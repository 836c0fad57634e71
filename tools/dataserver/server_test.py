"""Tests of the sample data server, run as the programs meet it: a subprocess on a loopback port."""

from __future__ import annotations

import configparser
import contextlib
import http.client
import re
import shutil
import signal
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request
from dataclasses import dataclass
from pathlib import Path
from urllib.parse import quote, urljoin, urlsplit

import pytest

from release import list_data_servers
from publisher import pages
from publisher.versions_test import ANNOUNCEMENT, ANSWERS, sent_forms
from tools.dataserver import server as dataserver

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "Data"
MOMENT = 1_700_000_000
CLOUDINESS = {"Jasno", "Polojasno", "Oblačno", "Zataženo"}
DEAD_SERVER = "http://127.0.0.1:9/"


@dataclass
class Running:
    process: subprocess.Popen
    base: str
    port: int


@contextlib.contextmanager
def running_server(*args: str):
    process = subprocess.Popen(
        [sys.executable, "-m", "tools.dataserver.server", "--port", "0", *args], cwd=ROOT,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        line = process.stdout.readline()
        match = re.fullmatch(r"listening on (http://127\.0\.0\.1:(\d+)/)\n", line)
        assert match, f"unexpected first line {line!r}"
        yield Running(process, match[1], int(match[2]))
    finally:
        process.kill()
        process.wait()
        process.stdout.close()
        process.stderr.close()


@pytest.fixture(scope="module")
def server():
    with running_server() as running:
        yield running


def fetch(url: str, opener=urllib.request.urlopen) -> tuple[int, bytes]:
    try:
        with opener(url, timeout=10) as answer:
            return answer.status, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.read()


def raw_exchange(port: int, target: str) -> bytes:
    """Everything the server sends for a request line written as is, blanks and all."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(f"GET {target} HTTP/1.0\r\nHost: 127.0.0.1:{port}\r\n\r\n".encode())
        received = b""
        while chunk := connection.recv(65536):
            received += chunk
        return received


def read_ini(data: bytes) -> configparser.ConfigParser:
    parser = configparser.ConfigParser(interpolation=None)
    parser.read_string(data.decode("cp1250"))
    return parser


def source_address(tpl: configparser.ConfigParser, source: str) -> str:
    """A thermometer's address as the monitor builds it: a relative path gives a doubled slash."""
    return tpl["Servery"]["S1"] + source if source.startswith("/") else source


def entries(section, letters: str) -> list[tuple[str, ...]]:
    found = []
    while section.get(f"{len(found) + 1}N"):
        found.append(tuple(section.get(f"{len(found) + 1}{letter}", "") for letter in letters))
    return found


@pytest.mark.parametrize("name, czech", [
    ("tpl.ini", "Praha-Ruzyně"),
    ("tpl.ini", "České Budějovice"),
    ("pwc.ini", "§t"),
])
def test_definition_files_are_windows_text_in_code_page_1250(server, name, czech):
    status, body = fetch(server.base + name)
    assert status == 200
    assert czech.encode("cp1250") in body
    assert body.endswith(b"\r\n")
    assert b"\n" not in body.replace(b"\r\n", b"")


def test_server_list_starts_with_the_serving_server_and_then_a_dead_one(server):
    servers = read_ini(fetch(server.base + "tpl.ini")[1])["Servery"]
    assert (servers["S1"], servers["S2"], servers.get("S3")) == (server.base, DEAD_SERVER, None)


def test_every_thermometer_answers_with_a_readings_record(server):
    tpl = read_ini(fetch(server.base + "tpl.ini")[1])
    thermometers = entries(tpl["Main"], "NC")
    assert {source[0] for _, source in thermometers} == {"/", "h"}, "paths and full addresses"
    for name, source in thermometers:
        status, body = fetch(f"{source_address(tpl, source)}?t={MOMENT}")
        assert status == 200
        fields = body.decode("cp1250").split("|")
        assert len(fields) == 10
        assert fields[0] == name
        assert re.fullmatch(r"\d{1,3}", fields[1]) and int(fields[1]) < 360
        assert re.fullmatch(r"\d+,\d", fields[2])
        assert fields[4] in CLOUDINESS
        assert re.fullmatch(r"-?\d+", fields[5])
        assert fields[7] and fields[8]
        assert fields[9].startswith(server.base)
        assert not fields[9].endswith(("\r", "\n"))


def test_readings_follow_the_time_and_repeat_for_the_same_moment(server):
    def record(t: int) -> list[str]:
        return fetch(f"{server.base}online/praha.php?t={t}")[1].decode("cp1250").split("|")

    day = [record(t) for t in range(MOMENT, MOMENT + 3600, 60)]
    assert record(MOMENT) == day[0]
    for field in (1, 4, 5):  # direction, cloudiness, temperature
        assert len({fields[field] for fields in day}) > 1


def test_frozen_time_stands_for_the_clock(server):
    with running_server("--frozen-time", str(MOMENT)) as frozen:
        frozen_record = fetch(frozen.base + "online/brno.php")[1].split(b"|")
    named_record = fetch(f"{server.base}online/brno.php?t={MOMENT}")[1].split(b"|")
    assert frozen_record[:9] == named_record[:9]  # the last field links to the serving port


@pytest.mark.parametrize("target", [
    f"online/praha.php?t={MOMENT}",
    "tpl.ini",
    "soft/zorbit/licence.html",
    "soft/newver.php?Zorbit2|1.0.1.0|x|y|1.1.1.0",
])
def test_doubled_slashes_name_the_same_document(server, target):
    single = fetch(server.base + target)
    assert single[0] == 200
    assert fetch(server.base + "/" + target) == single
    assert fetch(server.base + target.replace("/", "//")) == single


def test_a_source_with_blanks_and_a_backslash_answers_as_the_downloader_asks_for_it(tmp_path):
    root = tmp_path / "site"
    shutil.copytree(dataserver.DEFAULT_ROOT, root)
    template = root / "tpl.ini"
    template.write_text(template.read_text(encoding="utf-8").replace(
        "1C=/online/praha.php", "1C=/st1.txt W Startup\\owned.bat"), encoding="utf-8")
    with running_server("--root", str(root)) as running:
        for target in ("/st1.txt%20W%20Startup/owned.bat", "/st1.txt%20W%20Startup%5Cowned.bat"):
            status, body = fetch(f"{running.base}{target}?t={MOMENT}")
            assert (status, body.split(b"|")[0]) == (200, "Praha-Ruzyně".encode("cp1250")), target


def test_the_server_also_answers_as_a_proxy(server):
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({"http": server.base})).open
    status, body = fetch(f"http://zorbit.invalid//online/snezka.php?t={MOMENT}", opener)
    assert status == 200
    assert body.decode("cp1250").startswith("Sněžka|")


UP_TO_DATE = "0|1.0.1.0|0|0||0|1.1.1.0||NewVer"


@pytest.mark.parametrize("args, request_fields, expected", [
    ([], "1.0.1.0|{tpl}|{pwc}|1.1.1.0", UP_TO_DATE),
    ([], "1.0.1.0|1.1.2020|{pwc}|1.1.1.0", "0|1.0.1.0|{tpl}|0||0|1.1.1.0||NewVer"),
    ([], "1.0.1.0|{tpl}|neznámo|1.1.1.0", "0|1.0.1.0|0|{pwc}||0|1.1.1.0||NewVer"),
    (["--monitor-version", "1.0.2.0"], "1.0.1.0|{tpl}|{pwc}|1.1.1.0",
     "1|1.0.2.0|0|0||0|1.1.1.0||NewVer"),
    (["--monitor-version", "1.0.10.0"], "1.0.9.0|{tpl}|{pwc}|1.1.1.0",
     "1|1.0.10.0|0|0||0|1.1.1.0||NewVer"),
    (["--monitor-version", "1.0.0.9"], "1.0.1.0|{tpl}|{pwc}|1.1.1.0",
     "0|1.0.0.9|0|0||0|1.1.1.0||NewVer"),
    (["--downloader-version", "1.1.2.0"], "1.0.1.0|{tpl}|{pwc}|1.1.1.0",
     "0|1.0.1.0|0|0||1|1.1.2.0||NewVer"),
])
def test_version_record_tells_what_is_newer_on_the_server(args, request_fields, expected):
    with running_server(*args) as running:
        dates = {name[:3]: read_ini(fetch(running.base + name)[1])["Main"]["D"]
                 for name in ("tpl.ini", "pwc.ini")}
        request = "Zorbit2|" + request_fields.format(**dates)
        expected = expected.format(**dates)
        raw = fetch(running.base + "soft/newver.php?" + quote(request, safe="|", encoding="cp1250"))
        encoded = fetch(running.base + "soft/newver.php?" + quote(request, encoding="cp1250"))
        assert raw == encoded == (200, expected.encode("cp1250"))


def test_version_answer_is_the_publishers_however_a_request_is_written(tmp_path):
    root = tmp_path / "site"
    shutil.copytree(dataserver.DEFAULT_ROOT, root)
    release = ANNOUNCEMENT.release
    (root / "zorbit2.exe").write_bytes(bytes(release.monitor_size))
    (root / "gorlan.exe").write_bytes(bytes(release.downloader_size))
    for name, date in (("tpl.ini", ANNOUNCEMENT.tpl_date), ("pwc.ini", ANNOUNCEMENT.pwc_date)):
        template = root / name
        template.write_text(re.sub(r"^D=.*$", f"D={date}", template.read_text(encoding="utf-8"),
                                   count=1, flags=re.MULTILINE), encoding="utf-8")
    with running_server("--root", str(root), "--monitor-version", release.monitor_version,
                        "--downloader-version", release.downloader_version) as running:
        for request, expected in ANSWERS:
            for query in sent_forms(request):
                assert fetch(running.base + "soft/newver.php?" + query) == \
                    (200, expected.encode("cp1250")), query[:80]


def test_version_request_survives_unencoded_blanks_in_a_date():
    with running_server() as running:
        answer = raw_exchange(running.port, "/soft/newver.php?Zorbit2|1.0.1.0|1. 2. 2005|x|1.1.1.0")
        head, _, body = answer.partition(b"\r\n\r\n")
        assert head.startswith(b"HTTP/1.0 200")
        assert body.split(b"|")[2] != b"0"


def test_version_record_gives_the_sizes_of_the_served_executables(tmp_path):
    root = tmp_path / "site"
    shutil.copytree(dataserver.DEFAULT_ROOT, root)
    (root / "zorbit2.exe").write_bytes(b"M" * 123456)
    (root / "gorlan.exe").write_bytes(b"G" * 4321)
    with running_server("--root", str(root), "--monitor-version", "1.0.2.0",
                        "--downloader-version", "1.1.2.0", "--download-rate", "400000") as running:
        record = fetch(running.base + "soft/newver.php?Zorbit2|1.0.1.0|||1.1.1.0")[1].split(b"|")
        assert (record[4], record[7]) == (b"123456", b"4321")
        started = time.monotonic()
        assert fetch(running.base + "zorbit2.exe") == (200, b"M" * 123456)
        # 40,000 bytes, then a tenth of a second before each further 40,000.
        assert time.monotonic() - started >= 0.3


@pytest.mark.parametrize("target, status", [
    ("status/404", 404),
    ("status/500", 500),
    ("status/404//online/praha.php", 404),
    ("status/299", 299),
    ("online/nowhere.php", 404),
    ("soft/zorbit/", 404),
    ("../server.py", 404),
    ("%2e%2e/server.py", 404),
    ("status/abc", 400),
    ("online/praha.php?t=soon", 400),
])
def test_statuses_come_with_an_html_page(server, target, status):
    answer = raw_exchange(server.port, "/" + target)
    head, _, body = answer.partition(b"\r\n\r\n")
    assert head.startswith(f"HTTP/1.0 {status} ".encode())
    assert body.startswith(b"<!DOCTYPE html>")


@pytest.mark.parametrize("steps", [1, 3])
def test_redirect_chain_ends_at_the_target(server, steps):
    target = f"online/ostrava.php?t={MOMENT}"
    address, seen = f"{server.base}redirect/{steps}/{target}", 0
    while True:
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=10)
        connection.request("GET", address.removeprefix(server.base[:-1]))
        answer = connection.getresponse()
        body = answer.read()
        connection.close()
        if answer.status != 302:
            break
        seen += 1
        address = answer.getheader("Location")
    assert seen == steps
    assert (answer.status, body) == fetch(server.base + target)


@pytest.mark.parametrize("target, expected", [
    ("bytes?hex=a7e8f8b9&f=.dat", b"\xa7\xe8\xf8\xb9"),
    ("slow?bytes=2500&delay=0&chunk=1000", b"x" * 2500),
])
def test_raw_and_trickled_bodies(server, target, expected):
    assert fetch(server.base + target) == (200, expected)


@pytest.mark.parametrize("target", ["/close", "/close//online/praha.php"])
def test_close_hangs_up_without_a_byte(server, target):
    assert raw_exchange(server.port, target) == b""


def test_forecast_and_webcam_pages_of_pwc_ini_are_served(server):
    pwc = read_ini(fetch(server.base + "pwc.ini")[1])
    for template, in entries(pwc["Main"], "C"):
        with urllib.request.urlopen(template.replace("§t", "202612160600"), timeout=10) as answer:
            kind = answer.headers.get_content_type()
            body = answer.read()
        assert kind in ("text/html", "image/png"), template
        assert body.startswith(b"\x89PNG" if kind == "image/png" else b"<!DOCTYPE html>")


@pytest.mark.parametrize("path, heading", [
    ("soft/zorbit/t_predpoved.php", "Předpověď počasí"),
    ("soft/zorbit/grafteplot.html", "Graf teplot"),
    ("soft/zorbit/mapazorbitu.html", "Mapa zorbitů"),
    ("soft/zorbit/t_rekordy.php", "Teplotní rekordy"),
    ("soft/zorbit/t_manual.html", "Internetový manuál"),
    ("soft/zorbit/licence.html", "Licence"),
    ("soft/zorbit/podekovani.html", "Poděkování"),
    ("soft/zorbit/onlinetep.html", "Online zorbity"),
    ("?software;zorbit2", "Zorbit2 – monitor počasí"),
    ("index.php?programy;zorbit2", "Zorbit2 – monitor počasí"),
    ("soft/zorbit/stanice/praha.html", "Zorbit Praha-Ruzyně"),
])
def test_menu_pages_are_czech_html_in_the_encoding_they_declare(server, path, heading):
    with urllib.request.urlopen(server.base + path, timeout=10) as answer:
        status, charset = answer.status, answer.headers.get_content_charset()
        body = answer.read()
    assert (status, charset) == (200, "utf-8")
    text = body.decode("utf-8")
    assert text.startswith("<!DOCTYPE html>")
    assert '<meta charset="utf-8">' in text
    assert f"<h1>{heading}</h1>" in text


def fetch_as(port: int, address: str) -> tuple[int, str]:
    """A page asked for by its full address, as a client that knows the server under that
    address would ask; the server is reached on `port` whatever the address says."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        connection.request("GET", address, headers={"Host": urlsplit(address).netloc})
        answer = connection.getresponse()
        return answer.status, answer.read().decode("utf-8")
    finally:
        connection.close()


@pytest.mark.parametrize("host", ["127.0.0.1:{port}", "127.0.0.1:80"])
def test_map_links_have_the_length_and_ending_the_monitor_selects_by(server, host):
    base = f"http://{host.format(port=server.port)}/"
    map_page = base + "soft/zorbit/mapazorbitu.html"
    page = fetch_as(server.port, map_page)[1]
    names = [name for name, in entries(read_ini(fetch(server.base + "tpl.ini")[1])["Main"], "N")]
    links = re.findall(r'<a href="([^"]+)">([^<]+)</a>', page)
    assert [name for _, name in links] == names
    for position, (link, name) in enumerate(links):
        # What the pane navigates to: the link made absolute against the page it is on.
        address = urljoin(map_page, link)
        assert len(address) == len(base) + 16
        assert address.startswith(base)
        assert address[-2:] == f"{position:02d}"
        assert fetch_as(server.port, address) == (200, pages.map_choice().decode("utf-8"))


def test_temperature_graph_shows_a_picture_of_every_station():
    with running_server("--frozen-time", str(MOMENT)) as frozen:
        page = fetch(frozen.base + "soft/zorbit/grafteplot.html")[1].decode("utf-8")
        tpl = read_ini(fetch(frozen.base + "tpl.ini")[1])
        pictures = re.findall(r'<img src="([^"]+)"', page)
        assert len(pictures) == len(entries(tpl["Main"], "N"))
        for picture in pictures:
            status, body = fetch(urljoin(frozen.base + "soft/zorbit/grafteplot.html", picture))
            assert (status, body[:8]) == (200, b"\x89PNG\r\n\x1a\n"), picture


def test_shipped_definition_files_are_the_site_ones_for_the_default_port():
    # The build lists the release's data servers in the thermometers' file.
    shipped = {"tpl.ini": list_data_servers.with_servers((DATA / "tpl.ini").read_bytes(),
                                                         list_data_servers.default_servers()),
               "pwc.ini": (DATA / "pwc.ini").read_bytes()}
    for name, text in shipped.items():
        rendered = dataserver.render_ini(dataserver.DEFAULT_ROOT / name, "http://127.0.0.1:8765/")
        assert text == rendered, name


@pytest.mark.parametrize("stop", [signal.SIGTERM, signal.SIGINT])
def test_stops_quietly_on_a_signal_while_a_client_waits_in_silence(stop):
    with running_server() as running:
        assert fetch(running.base + "status/404")[0] == 404
        assert raw_exchange(running.port, "/close") == b""
        with socket.create_connection(("127.0.0.1", running.port), timeout=10) as waiting:
            waiting.sendall(b"GET /silent//online/praha.php HTTP/1.0\r\n\r\n")
            waiting.settimeout(0.5)
            with pytest.raises(TimeoutError):
                waiting.recv(1)
            running.process.send_signal(stop)
            assert running.process.wait(timeout=5) == 0
            waiting.settimeout(10)
            assert waiting.recv(1) == b""
        assert running.process.stderr.read() == ""
