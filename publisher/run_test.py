"""Whole publishing runs against stand-in upstreams on loopback: what a run publishes, what a
second run changes, what a failing upstream, a removed station and a full disk leave, and that
runs never overlap."""

from __future__ import annotations

import builtins
import dataclasses
import errno
import fcntl
import itertools
import json
import logging
import os
import time
from datetime import datetime, timezone
from html.parser import HTMLParser
from pathlib import Path

import pytest

from publisher import announcement, config, publish, readings, run, site_files, state
from publisher.config_test import TABLES as STATIONS
from publisher.fake_upstream import FALLBACK, FORECAST, METAR, FakeUpstream
from publisher.sources.forecast import ForecastSource
from publisher.sources.forecast_test import with_praha_tomorrow
from publisher.sources.metar import MetarSource
from publisher.side_by_side import side_by_side
from publisher.site_files_test import writers  # noqa: F401 (a fixture)

BRNO = STATIONS[STATIONS.index('[[station]]\nname = "Brno'):STATIONS.index("[[page]]")]
DAY = 24 * 60  # minutes


def _test_clock() -> int:
    """A minute past the current hour: the fake's forecast days are the real ones, and the
    graphs' right edge, the next full hour, stays put for the runs of the next hour. Late in the
    evening three hours earlier, so that the runs of the next two and a half hours stay in the
    same day in Prague, where a forecast fetched yesterday no longer speaks of tomorrow."""
    hour = int(time.time()) // 3600 * 3600 + 60
    late = datetime.fromtimestamp(hour, timezone.utc).astimezone(readings.PRAGUE).hour >= 21
    return hour - 3 * 3600 if late else hour


NOW = _test_clock()
# How long a test waits for a run whose gathering may take a second: a run the upstreams hold
# takes minutes.
PATIENCE = 20


def report(icao: str, minutes_ago: int, rest: str) -> str:
    moment = time.gmtime(NOW - minutes_ago * 60)
    return f"METAR {icao} {moment.tm_mday:02d}{moment.tm_hour:02d}{moment.tm_min:02d}Z {rest}"


@pytest.fixture
def upstream():
    with FakeUpstream() as fake:
        fake.reports = {"LKPR": [report("LKPR", 10, "24012KT 9999 FEW030 05/M01 Q1013=")],
                        "LKTB": [report("LKTB", 10, "VRB02KT CAVOK M02/M04 Q1020")]}
        fake.forecasts = {(50.1008, 14.26): [(3, 1.0, 4.0), (61, -0.5, 6.5)],
                          (49.151, 16.694): [(0, -3.0, 2.0), (0, -4.0, 3.4)]}
        yield fake


@pytest.fixture
def site(tmp_path, upstream):
    """Runs the publisher as its timer does, each run a moment later."""
    text = (f'servers = ["https://zorbit.example.cz/", "http://127.0.0.1:9/"]\n'
            f'metar_url = "{upstream.metar_url}"\nmetar_fallback_url = "{upstream.fallback_url}"\n'
            f'forecast_url = "{upstream.forecast_url}"\ntimeout = 2\n'
            f'[serving]\nannouncement = "{tmp_path}/announcement.json"\n'
            f'live_dir = "{tmp_path}/live"\n{STATIONS}')
    settings_file = tmp_path / "config.toml"
    settings_file.write_text(text, encoding="utf-8")

    class Site:
        out = tmp_path / "site"
        staged = tmp_path / "announcement.json"
        settings = config.parse(text)

        def configure(self, old: str, new: str) -> None:
            """Edits the configuration as the host's admin would."""
            text = settings_file.read_text(encoding="utf-8").replace(old, new)
            settings_file.write_text(text, encoding="utf-8")
            self.settings = config.parse(text)

        def readings_paths(self) -> tuple[str, ...]:
            """The readings paths the web server is told to serve as readings."""
            return announcement.read(self.staged).readings_paths

        def run(self, minutes_later: int = 0) -> run.Outcome:
            return run.run(self.settings, self.out, NOW + 60 * minutes_later)

        def publish(self) -> int:
            """A run as the timer starts it, with its exit status."""
            return publish.main(["--config", str(settings_file), "--out", str(self.out)])

        def record(self, name: str) -> list[str]:
            return (self.out / "online" / name).read_bytes().decode("cp1250").split("|")

        def files(self) -> dict[str, bytes]:
            """Every file in the site's folder, temporaries too."""
            return {path.relative_to(self.out).as_posix(): path.read_bytes()
                    for path in self.out.rglob("*") if path.is_file()}

    return Site()


def test_a_run_publishes_the_whole_site_from_one_request_to_each_upstream(site, upstream):
    outcome = site.run()
    praha = site.record("praha.php")
    assert praha[:3] + praha[4:6] == ["Praha-Ruzyně", "240", "6,2", "Skoro jasno", "5"]
    assert praha[8] == "Zítra slabý déšť, teploty 0 až 7 °C."
    assert praha[9] == "https://zorbit.example.cz/soft/zorbit/stanice/praha.html"
    assert site.record("brno.php")[1:6:4] == ["-", "-2"]
    tpl = (site.out / "tpl.ini").read_bytes().decode("cp1250")
    assert "1N=Praha-Ruzyně\r\n1C=/online/praha.php\r\n" in tpl
    assert "S1=https://zorbit.example.cz/\r\nS2=http://127.0.0.1:9/\r\n" in tpl
    assert "1C=https://example.cz/cam.jpg?t=§t\r\n1F=U\r\n1T=1\r\n" in (
        site.out / "pwc.ini").read_bytes().decode("cp1250")
    for page in ("index.html", "mapa.php", "soft/zorbit/mapazorbitu.html",
                 "soft/zorbit/t_rekordy.php", "soft/zorbit/grafy/brno.png",
                 "soft/zorbit/stanice/brno.html", "soft/zorbit/licence.html"):
        assert (site.out / page).is_file(), page
    assert announcement.read(site.staged).readings_paths == ("/online/praha.php",
                                                             "/online/brno.php")
    assert sorted(outcome.written) == sorted(site.files())
    asked = {path: query for path, query, agent in upstream.requests
             if agent.startswith("Zorbit2-publisher/")}
    assert len(asked) == len(upstream.requests) == 2
    assert "ids=LKPR,LKTB" in asked["/api/data/metar"]
    assert "latitude=50.1008,49.151" in asked["/v1/forecast"]



class _DocumentMode(HTMLParser):
    """The document mode a page asks the browser for, and the elements it opens before."""

    def __init__(self, page: str):
        super().__init__()
        self.mode: str | None = None
        self.before: list[str] = []
        self.feed(page)

    def handle_starttag(self, tag, attrs):
        if self.mode is not None:
            return
        attributes = dict(attrs)
        if tag == "meta" and (attributes.get("http-equiv") or "").lower() == "x-ua-compatible":
            self.mode = attributes.get("content")
        else:
            self.before.append(tag)


def test_every_page_asks_for_the_browsers_current_document_mode(site):
    """The monitor's pane is the system's browser control, which takes the declaration only
    ahead of everything in the head but the title and other meta elements."""
    site.run()
    pages = {path.relative_to(site.out).as_posix(): path.read_bytes().decode("utf-8")
             for path in site.out.rglob("*")
             if path.is_file() and path.read_bytes().startswith(b"<!DOCTYPE html>")}
    assert {"index.html", "soft/zorbit/licence.html", "autor.html"} <= pages.keys()
    for name, page in pages.items():
        declared = _DocumentMode(page)
        assert declared.mode == "IE=edge", name
        assert declared.before[:2] == ["html", "head"], name
        assert set(declared.before[2:]) <= {"meta", "title"}, name

def test_a_later_run_rewrites_only_what_changed_and_asks_for_the_forecast_hourly(site, upstream):
    site.run()
    upstream.reports["LKPR"].insert(0, report("LKPR", 0, "25014KT 9999 SCT030 06/M01 Q1012"))
    changed = site.run(minutes_later=5).written
    assert "online/praha.php" in changed and "soft/zorbit/grafy/praha.png" in changed
    untouched = {"online/brno.php", "tpl.ini", "pwc.ini", "soft/zorbit/grafy/brno.png",
                 "soft/zorbit/stanice/brno.html", "soft/zorbit/licence.html"}
    assert not untouched & set(changed)
    assert site.record("praha.php")[5] == "6"
    assert [path for path, _, _ in upstream.requests].count("/v1/forecast") == 1
    site.run(minutes_later=61)
    assert [path for path, _, _ in upstream.requests].count("/v1/forecast") == 2


@pytest.mark.parametrize("fault", ["failing", "garbled"])
def test_an_upstream_that_fails_leaves_the_last_records_and_says_so(site, upstream, fault,
                                                                     caplog):
    site.run()
    before = {name: (site.out / "online" / name).read_bytes() for name in ("praha.php",
                                                                           "brno.php")}
    getattr(upstream, fault).update({METAR, FORECAST})
    upstream.fallback_reports = {}
    with caplog.at_level(logging.ERROR, logger="publisher"):
        site.run(minutes_later=61)
    assert {name: (site.out / "online" / name).read_bytes() for name in before} == before
    assert any(upstream.metar_url in message for message in caplog.messages), caplog.messages
    assert any(upstream.forecast_url in message for message in caplog.messages)
    # Two hours without a report: the record stays, with nothing in it that is no longer true.
    site.run(minutes_later=140)
    praha = site.record("praha.php")
    assert praha[7].startswith("Stanice nehlásí, poslední zpráva ") and praha[1:6:4] == ["-", "-"]


def test_a_nil_report_keeps_the_last_reading_until_it_turns_stale(site, upstream, caplog):
    site.run()
    before = site.record("praha.php")
    upstream.reports["LKPR"].insert(0, report("LKPR", -5, "NIL="))
    with caplog.at_level(logging.INFO, logger="publisher"):
        site.run(minutes_later=5)
    assert site.record("praha.php") == before
    assert any("Praha-Ruzyně" in message and "NIL" in message for message in caplog.messages)
    site.run(minutes_later=140)
    praha = site.record("praha.php")
    assert praha[7].startswith("Stanice nehlásí, poslední zpráva ") and praha[1:6:4] == ["-", "-"]


def test_a_report_failing_in_a_way_nobody_foresaw_costs_only_its_own_station(site, monkeypatch,
                                                                            caplog):
    observation = readings.observation

    def failing_for_praha(metar, now):
        if metar.station == "LKPR":
            raise ArithmeticError("nepředvídaná chyba")
        return observation(metar, now)

    monkeypatch.setattr(readings, "observation", failing_for_praha)
    with caplog.at_level(logging.ERROR, logger="publisher"):
        site.run()
    assert site.record("praha.php")[7] == readings.NO_REPORT
    assert site.record("brno.php")[5] == "-2"
    assert any("Praha-Ruzyně" in message and "nepředvídaná chyba" in message
               for message in caplog.messages), caplog.messages


@pytest.mark.parametrize("maximum", [b"1e5000", b"1e1000000", b"1e7", b"NaN"])
def test_a_forecast_no_weather_has_costs_only_its_own_station_the_forecast(site, upstream,
                                                                          maximum, caplog):
    upstream.garbled.add(FORECAST)
    upstream.garbage = with_praha_tomorrow("temperature_2m_max", maximum)
    with caplog.at_level(logging.ERROR, logger="publisher"):
        site.run()
    praha, brno = site.record("praha.php"), site.record("brno.php")
    assert praha[8] == readings.NO_FORECAST and brno[8] == "Zítra polojasno, teploty 2 až 8 °C."
    assert praha[1:6:4] == ["240", "5"] and brno[1:6:4] == ["-", "-2"]
    assert any("50.1008,14.2600" in message for message in caplog.messages), caplog.messages


def run_with_patience(site, minutes_later: int) -> None:
    """One run; a run that has not ended after PATIENCE seconds fails the test, and the fake's
    closing lets it go."""
    [ran] = side_by_side([lambda: site.run(minutes_later)], 1, time.monotonic() + PATIENCE)
    ran.result()


@pytest.mark.parametrize("fault", ["silent", "dripping"])
def test_a_run_whose_upstreams_all_hang_publishes_once_its_gathering_is_over(site, upstream,
                                                                           fault, caplog):
    site.run()
    upstream.reports.pop("LKTB")  # left to its station file, which hangs as well
    getattr(upstream, fault).update({METAR, FALLBACK, FORECAST})
    upstream.drip_every = 0.5  # each byte well within a socket read's time-out
    site.settings = dataclasses.replace(site.settings, timeout=60, gather_deadline=1)

    with caplog.at_level(logging.INFO, logger="publisher"):
        run_with_patience(site, minutes_later=61)

    assert site.record("praha.php")[5] == "5"  # the last report stays until it is stale
    for missing, address in [("Zprávy METAR nepřišly", upstream.metar_url),
                             ("Předpověď nepřišla", upstream.forecast_url)]:
        assert any(m.startswith(missing) and address in m and "do konce sběru dat" in m
                   for m in caplog.messages), caplog.messages
    assert any(m.startswith("Zveřejněno") for m in caplog.messages)


def _breaks(*_: object) -> None:
    raise KeyError("a fault of ours")


@pytest.mark.parametrize("source, fault, logged", [
    ("METAR", "breaks", "nečekaná chyba"), ("forecast", "breaks", "nečekaná chyba"),
    ("METAR", "hangs", "nedoběhlo do konce vyhrazeného času")])  # e.g. in a name lookup
def test_a_source_that_breaks_or_hangs_costs_only_its_own_news(site, upstream, monkeypatch,
                                                              source, fault, logged, caplog):
    site.run()
    upstream.reports["LKPR"].insert(0, report("LKPR", 0, "25014KT 9999 SCT030 06/M01 Q1012"))
    upstream.forecasts[(50.1008, 14.26)] = [(3, 1.0, 4.0), (0, 2.0, 9.0)]
    site.settings = dataclasses.replace(site.settings, gather_deadline=1)
    monkeypatch.setattr(MetarSource if source == "METAR" else ForecastSource, "ask",
                        _breaks if fault == "breaks" else lambda *_: upstream.released.wait())

    with caplog.at_level(logging.ERROR, logger="publisher"):
        run_with_patience(site, minutes_later=61)

    praha = site.record("praha.php")
    assert (praha[5] == "6", praha[8] == "Zítra jasno, teploty 2 až 9 °C.") == (
        source != "METAR", source == "METAR")
    assert any(logged in m for m in caplog.messages), caplog.messages


def test_a_station_missing_from_the_answer_comes_from_the_station_files(site, upstream):
    upstream.fallback_reports["LKTB"] = upstream.reports.pop("LKTB")[0].removeprefix("METAR ")
    site.run()
    assert site.record("brno.php")[5] == "-2"


def test_a_run_that_finds_another_one_running_leaves_everything_to_it(site, tmp_path):
    folder = run.state_folder(site.settings, site.out)
    folder.mkdir(parents=True)
    with open(folder / "lock", "w") as held:
        fcntl.flock(held, fcntl.LOCK_EX)
        with pytest.raises(run.RunningAlready):
            site.run()
    assert not site.out.exists() or not any(site.out.iterdir())
    assert state.load(folder).stations == {}


def test_a_removed_station_says_farewell_for_thirty_days_then_leaves_the_site(site):
    site.run()
    (site.out / "online" / "mine.txt").write_text("an admin's own file")
    site.configure(BRNO, "")
    site.run(minutes_later=5)
    assert site.record("brno.php") == [
        "Brno-Tuřany", "-", "-", "", "Neznámá", "-", "",
        "Stanice už není zveřejňována, vyberte jinou.", "",
        "https://zorbit.example.cz/soft/zorbit/onlinetep.html"]
    assert not {"soft/zorbit/stanice/brno.html", "soft/zorbit/grafy/brno.png"} & set(site.files())
    assert "Brno" not in (site.out / "tpl.ini").read_bytes().decode("cp1250")
    assert "/online/brno.php" in site.readings_paths()
    assert list(state.load(run.state_folder(site.settings, site.out)).stations) == [
        "/online/praha.php"]
    site.run(minutes_later=30 * DAY + 4)
    assert site.record("brno.php")[7] == "Stanice už není zveřejňována, vyberte jinou."
    site.run(minutes_later=30 * DAY + 5)
    assert "online/brno.php" not in site.files() and "online/mine.txt" in site.files()
    assert site.readings_paths() == ("/online/praha.php",)


def test_a_state_saved_before_farewells_bids_one_but_removes_no_file_not_known_as_ours(site):
    site.run()
    saved = run.state_folder(site.settings, site.out) / state.FILE_NAME
    older = json.loads(saved.read_text(encoding="utf-8"))
    saved.write_text(json.dumps({key: older[key] for key in ("stations", "definition_dates")}),
                     encoding="utf-8")
    site.configure(BRNO, "")
    site.run(minutes_later=5)
    assert site.record("brno.php")[0:8:7] == ["-", "Stanice už není zveřejňována, vyberte jinou."]
    assert (site.out / "soft/zorbit/stanice/brno.html").is_file()


def test_a_station_back_during_its_farewell_is_published_as_before(site):
    site.run()
    published = site.files()
    site.configure(BRNO, "")
    site.run(minutes_later=5)
    site.configure("[[page]]", BRNO + "[[page]]")
    site.run(minutes_later=10)
    assert site.record("brno.php")[0:6:5] == ["Brno-Tuřany", "-2"]
    assert published.keys() == site.files().keys()
    assert site.readings_paths().count("/online/brno.php") == 1


class FullDisk:
    """The site's folder with room for `room` more files: the next one is cut short, as a full
    disk cuts it, and its writing fails."""

    def __init__(self, site: Path, room: int):
        self.site, self.room, self.full = site, room, False

    def open(self, path, mode="r", *args, **kwargs):
        if "w" in mode and self.site in Path(path).parents:
            if self.room == 0:
                self.full = True
                Path(path).write_bytes(b"cut short")
                raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC), str(path))
            self.room -= 1
        return builtins.open(path, mode, *args, **kwargs)


def test_a_run_that_fills_the_disk_publishes_nothing_and_fails(site, monkeypatch, caplog):
    """A renamed station changes its record, tpl.ini and pages together; a monitor must never
    find the new record with the old tpl.ini."""
    assert site.publish() == 0
    before = site.files()
    site.configure("Praha-Ruzyně", "Praha-Letiště")
    for room in itertools.count():
        disk = FullDisk(site.out.resolve(), room)
        monkeypatch.setattr(site_files, "open", disk.open, raising=False)
        caplog.clear()
        status = site.publish()
        if not disk.full:
            break
        assert (status, site.files()) == (2, before), f"room for {room} files"
        assert any("No space left" in message for message in caplog.messages)
    assert status == 0 and room > 1
    assert site.record("praha.php")[0] == "Praha-Letiště"
    assert "1N=Praha-Letiště\r\n" in (site.out / "tpl.ini").read_bytes().decode("cp1250")


def test_a_run_tidies_what_a_killed_run_left_in_every_folder_it_writes(site, writers):
    site.run()
    gone, _ = writers
    left = [run.state_folder(site.settings, site.out) / f".{state.FILE_NAME}.{gone}.tmp",
            site.staged.with_name(f".{site.staged.name}.{gone}.tmp"),
            site.out / "online" / f".praha.php.{gone}.tmp"]
    for path in left:
        path.write_bytes(b"half")
    site.run(minutes_later=5)
    assert [path for path in left if path.exists()] == []


@pytest.mark.parametrize("spelling", ["link", "./site/", "site/online/.."])
def test_every_spelling_of_the_folder_shares_one_lock_and_one_state(site, tmp_path, monkeypatch,
                                                                    spelling):
    site.run()
    (tmp_path / "link").symlink_to(site.out)
    monkeypatch.chdir(tmp_path)
    folder = run.state_folder(site.settings, site.out)
    with open(folder / "lock") as held:
        fcntl.flock(held, fcntl.LOCK_EX)
        with pytest.raises(run.RunningAlready):
            run.run(site.settings, Path(spelling), NOW)
    run.run(site.settings, Path(spelling), NOW + 60)
    assert [lock.parent for lock in tmp_path.rglob("lock")] == [folder]


def test_a_wrong_configuration_publishes_nothing_and_names_its_key(tmp_path, caplog):
    settings = tmp_path / "config.toml"
    settings.write_text('servers = ["https://a.cz"]\n' + STATIONS, encoding="utf-8")
    with caplog.at_level(logging.ERROR):
        assert publish.main(["--config", str(settings), "--out", str(tmp_path / "site")]) == 1
    assert "klíč servers[1]" in caplog.text
    assert not (tmp_path / "site").exists()


def test_the_site_configuration_for_root_is_printed_and_nothing_published(tmp_path, capsys):
    settings = tmp_path / "config.toml"
    settings.write_text('servers = ["https://a.cz/"]\n[serving]\nlive_dir = "/var/lib/z"\n'
                        f'listen = "127.0.0.1:8080"\nserver_name = "a.cz *.a.cz"\n{STATIONS}',
                        encoding="utf-8")
    out = tmp_path / "site"
    assert publish.main(["--config", str(settings), "--out", str(out), "--nginx-site"]) == 0
    printed = capsys.readouterr().out
    assert printed.startswith('include "/var/lib/z/announcement.conf";\nserver {\n')
    assert f'    root "{out}";\n' in printed and '    listen "127.0.0.1:8080";\n' in printed
    assert '    server_name "a.cz" "*.a.cz";\n' in printed
    assert not out.exists()
