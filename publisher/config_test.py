"""The configuration: a good file read whole, each kind of mistake refused naming its key."""

from __future__ import annotations

import re
from pathlib import Path

import pytest

from publisher import config

GOOD = """
servers = ["https://zorbit.example.cz/", "http://mirror.example.net/zorbit/"]
metar_url = "http://127.0.0.1:9000/api/data/metar"
timeout = 5

[serving]
announcement = "/srv/zorbit/announcement/announcement.json"
listen = "127.0.0.1:8080"
server_name = "zorbit.example.cz"
"""
# The stations and pages of every configuration the tests write.
TABLES = """
[[station]]
name = "Praha-Ruzyně"
icao = "LKPR"
path = "/online/praha.php"
latitude = 50.1008
longitude = 14.26

[[station]]
name = "Brno-Tuřany"
icao = "LKTB"
path = "/online/brno.php"
latitude = 49.151
longitude = 16.694

[[page]]
name = "Webkamera"
address = "https://example.cz/cam.jpg?t=§t"
format = "U"
webcam = true
"""
GOOD += TABLES


def test_a_good_configuration_is_read_with_its_defaults():
    read = config.parse(GOOD)
    assert read.servers == ("https://zorbit.example.cz/", "http://mirror.example.net/zorbit/")
    assert read.metar_url == "http://127.0.0.1:9000/api/data/metar"
    assert read.forecast_url == config.FORECAST_URL and read.source == "metar"
    assert read.chmi_url == "https://opendata.chmi.cz/meteorology/climate/now/"
    assert [s.icao for s in read.stations] == ["LKPR", "LKTB"]
    assert read.stations[0].name == "Praha-Ruzyně" and read.stations[0].slug == "praha"
    assert read.pages[0].webcam and read.pages[0].time_format == "U"
    assert str(read.serving.announcement) == "/srv/zorbit/announcement/announcement.json"
    assert read.serving.live_dir == config.LIVE_DIR
    assert read.timeout == 5


def test_the_example_configuration_is_one_the_publisher_takes():
    example = config.load(Path(__file__).parent / "deploy" / "config.example.toml")
    assert {(bool(s.icao), bool(s.wsi)) for s in example.stations} == {
        (True, True), (True, False), (False, True)}


def serving(key: str, value: str):
    """A change giving the [serving] table's `key` the value `value`."""
    return lambda t: re.sub(f"^{key} = .*$", lambda _: f'{key} = "{value}"', t, count=1,
                            flags=re.MULTILINE)


def second_station_path(path: str):
    return lambda t: t.replace('"/online/brno.php"', f'"{path}"')


@pytest.mark.parametrize("change, key", [
    (lambda t: t.replace('"https://zorbit.example.cz/", ', ""), None),  # one mirror is enough
    (lambda t: t.replace('servers = [', 'servers = [1, '), "servers[1]"),
    (lambda t: t.replace('"https://zorbit.example.cz/"', '"https://zorbit.example.cz"'),
     "servers[1]"),
    (lambda t: t.replace('"https://zorbit.example.cz/"', '"ftp://x/"'), "servers[1]"),
    (lambda t: t.replace('servers = ["https://zorbit.example.cz/", '
                         '"http://mirror.example.net/zorbit/"]', 'servers = []'), "servers"),
    (lambda t: t.replace("metar_url", "metar_ulr"), "metar_ulr"),
    (lambda t: t.replace("timeout = 5", "timeout = 0"), "timeout"),
    (lambda t: t.replace("timeout = 5", "timeout = 5\nmax_answer_size = 1048576"), None),
    (lambda t: t.replace("timeout = 5", "timeout = 5\nmax_answer_size = 1000"), "max_answer_size"),
    (lambda t: t.replace("timeout = 5", 'timeout = 5\nmax_answer_size = "4M"'), "max_answer_size"),
    (lambda t: t.replace("timeout = 5", "timeout = 5\ngather_deadline = 30.5"), None),
    (lambda t: t.replace("timeout = 5", "timeout = 5\ngather_deadline = 0.5"), "gather_deadline"),
    (lambda t: t.replace("timeout = 5", "timeout = 5\ngather_deadline = 600"), "gather_deadline"),
    (lambda t: t.replace('"LKTB"', '"lktb"'), "station[2].icao"),
    # A station names its METAR airport, the institute's station, or both; neither is refused.
    (lambda t: t.replace('icao = "LKTB"', 'icao = "LKTB"\nwsi = "0-20000-0-11723"'), None),
    (lambda t: t.replace('icao = "LKTB"', 'wsi = "0-203-0-11774"'), None),
    (lambda t: t.replace('icao = "LKTB"\n', ""), "station[2]"),
    (lambda t: t.replace('icao = "LKTB"', 'icao = ""'), "station[2].icao"),
    *((lambda t, wsi=wsi: t.replace('icao = "LKTB"', f'wsi = "{wsi}"'), "station[2].wsi")
      for wsi in ("", "11723", "0-20000-0-", "0-20000-0-11723 ", "0/20000/0/11723",
                  "0-20000-0-../x")),
    (lambda t: t.replace('icao = "LKTB"', "wsi = 11723"), "station[2].wsi"),
    (lambda t: t.replace("timeout = 5", 'timeout = 5\nchmi_url = "http://127.0.0.1:9/now/"'),
     None),
    (lambda t: t.replace("timeout = 5", 'timeout = 5\nchmi_url = "http://127.0.0.1:9/now"'),
     "chmi_url"),
    (lambda t: t.replace('"/online/brno.php"', '"/online/../../etc/passwd"'), "station[2].path"),
    (lambda t: t.replace('"/online/brno.php"', '"online/brno.php"'), "station[2].path"),
    (lambda t: t.replace('"/online/brno.php"', '"/online/praha.php"'), "station[2]"),
    # A readings file may take no place of another file of the site, nor of a folder holding
    # one, nor give its station's page and graph the name of another's.
    *((second_station_path(path), None) for path in (
        "/soft/brno.php", "/online/brno", "/brno", "/zorbit2.exe.txt")),
    *((second_station_path(path), "station[2].path") for path in (
        "/soft/newver.php", "/index.html", "/index.php", "/tpl.ini", "/pwc.ini", "/mapa.php",
        "/zorbit2.exe", "/zorbit2.exe.sig", "/gorlan.exe", "/gorlan.exe.sig", "/autor.html",
        "/soft/zorbit/licence.html", "/soft/zorbit/t_rekordy.php", "/soft/zorbit/grafy/brno.png",
        "/soft/zorbit/brno.php", "/soft/zorbit", "/soft", "/index.html/brno.php",
        "/online/praha.php/brno.php", "/online", "/stanice/praha.html", "/online/praha",
        "/online/praha.php.old",
        "/online/.brno.php", "/.online/brno.php")),
    (lambda t: t.replace("latitude = 49.151", 'latitude = "49"'), "station[2].latitude"),
    (lambda t: t.replace("latitude = 49.151", "latitude = 91"), "station[2].latitude"),
    (lambda t: t.replace("longitude = 16.694\n", ""), "station[2].longitude"),
    (lambda t: t.replace("webcam = true", 'webcam = "yes"'), "page[1].webcam"),
    (lambda t: t.replace('listen = "127.0.0.1:8080"', "port = 80"), "serving.port"),
    # What nginx is given to listen on and to answer for: a value it refuses would stop it, with
    # every site of the host.
    *((serving("listen", value), None) for value in (
        "80", "8080", "0.0.0.0:80", "[::]:80", "[2001:db8::1]:65535")),
    *((serving("listen", value), "serving.listen") for value in (
        "80 default_server", "abc", "", "0", "65536", "127.0.0.1", ":80", "127.0.0.1:",
        "::1:80", "[::1]", "256.0.0.1:80", "localhost:80", "127.0.0.1:80 ssl", "[fe80::1%eth0]:80",
        "[::ffff:127.0.0.1]:80", "[ff02::1]:80", "224.0.0.1:80", "127.0.0.1:８０")),
    *((serving("server_name", value), None) for value in (
        "zorbit.example.cz", "_", "*.example.cz", "zorbit.example.cz www.zorbit-2.example.cz",
        "_zorbit.example.cz", "localhost")),
    *((serving("server_name", value), "serving.server_name") for value in (
        "", " ", "zorbit.example.cz ", "a  b", "~^zorbit", "$hostname", "a;b", "example.*",
        ".example.cz", "*.example.*", "a..b", "*", "zorbit.example.cz; include /etc/passwd",
        "zorbit.example.cz/", "žluťoučký.cz")),
    (lambda t: t.replace("[[station]]", "[[stations]]"), "stations"),
    (lambda t: "timeout = 3\n" + t, "(soubor)"),  # not TOML: a key given twice
])
def test_a_wrong_configuration_names_its_key(change, key):
    if key is None:
        config.parse(change(GOOD))
        return
    with pytest.raises(config.ConfigError) as refused:
        config.parse(change(GOOD))
    assert refused.value.key == key
    assert str(refused.value).startswith(f"Chyba v konfiguraci, klíč {key}: ")
