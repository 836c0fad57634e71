"""Mirrors as the monitor meets them: the publisher's site copied to three nginx mirrors on
loopback with the README's rsync, and the real monitor under Wine with the three in its server
list. The mirror it reads from stops, and it goes on to the next one; that one then receives a
new publication while the monitor and the test read from it, and nobody ever sees a record that
is not wholly one publication's."""

from __future__ import annotations

import time
from concurrent.futures import Future, ThreadPoolExecutor
from pathlib import Path

import pytest

from harness.mirrors import Mirror
from harness.monitor_window import (control, point_at, readings_shown, shown_form, status_panels,
                                    texts)
from harness.nginx import requires_nginx
from harness.probe_client import message_box
from publisher import config, run
from publisher.fake_upstream import FakeUpstream
from publisher.readings import CODE_PAGE

pytestmark = requires_nginx
NOW = int(time.time())
STATIONS = [("Praha-Ruzyně", "LKPR", "/online/praha.php", (50.1008, 14.26)),
            ("Brno-Tuřany", "LKTB", "/online/brno.php", (49.1513, 16.6944))]
# Per publication, so that each field the monitor shows tells the publications apart.
COVERS = ("SCT030", "BKN030", "OVC030")
OUTLOOKS = (61, 71, 45)
# A publication's changed files (about 8 KiB) take seconds to arrive at this rate.
SLOW_COPY_KIB_PER_SECOND = 1
RECOVERY_BOUND = 60  # seconds; the monitor's time-out is 2
# The monitor asks for the server's address, which ends in "/", joined to the station's path,
# which starts with one: its requests are told from the test's own by the doubled slash.
MONITOR_REQUEST_PREFIX = "//"


def moment(publication: int) -> int:
    """Publications an hour apart: each has reports of its own time and a forecast of its own."""
    return NOW + 3600 * publication


class Publisher:
    """The publishing host: each run into its site, keeping every publication's records."""

    def __init__(self, folder: Path, upstream: FakeUpstream, mirrors: list[Mirror]):
        servers = ", ".join(f'"{mirror.base}"' for mirror in mirrors)
        stations = "".join(
            f'[[station]]\nname = "{name}"\nicao = "{icao}"\npath = "{path}"\n'
            f"latitude = {place[0]}\nlongitude = {place[1]}\n"
            for name, icao, path, place in STATIONS)
        self.settings = config.parse(
            f'servers = [{servers}]\nmetar_url = "{upstream.metar_url}"\n'
            f'metar_fallback_url = ""\nforecast_url = "{upstream.forecast_url}"\n'
            f'[serving]\nannouncement = "{folder}/announcement/announcement.json"\n'
            f'live_dir = "{folder}/live"\n{stations}')
        self.site = folder / "site"
        self.staged = self.settings.serving.announcement
        self.upstream = upstream
        self.records: list[dict[str, bytes]] = []  # by publication: each station's record

    def publish(self) -> int:
        """Runs with the upstreams' values of the next publication; returns its number."""
        number = len(self.records)
        group = time.strftime("%d%H%MZ", time.gmtime(moment(number) - 600))
        for index, (_, icao, _, place) in enumerate(STATIONS):
            self.upstream.reports[icao] = [
                f"METAR {icao} {group} {60 * (number + 1):03d}{number + 3 + index:02d}KT 9999 "
                f"{COVERS[number]} {number + 10 * index:02d}/M05 Q{1010 + number}"]
            self.upstream.forecasts[place] = [(3, 0, 2), (OUTLOOKS[number], -number, number + 1)]
        run.run(self.settings, self.site, moment(number))
        self.records.append({path: (self.site / path.lstrip("/")).read_bytes()
                             for _, _, path, _ in STATIONS})
        return number

    def publication_of(self, path: str, record: bytes) -> int | None:
        return next((number for number, records in enumerate(self.records)
                     if records[path] == record), None)

    def publication_shown(self, form: dict) -> int | None:
        """The publication whose record of the first station, the monitor's choice, the form
        shows in every field. The status bar may hold the monitor's own message instead of the
        record's (a request under way, a switch of servers), but no other record's."""
        shown, status = set(texts(form)), status_panels(form)[2]
        fields = [shown_fields(records[STATIONS[0][2]]) for records in self.records]
        messages = {message for _, message in fields}
        for number, (labels, message) in enumerate(fields):
            if labels <= shown and (status == message or status not in messages):
                return number
        return None


def shown_fields(record: bytes) -> tuple[set[str], str]:
    """The texts of the form's labels that show a readings record, and its status message."""
    station, direction, speed, _, cloudiness, temperature, _, message, forecast, _ = (
        record.decode(CODE_PAGE).split("|"))
    return {station, f"{direction}° ({speed}m/s)", cloudiness, f"{temperature}°C",
            forecast}, message


def monitor_requests(mirror: Mirror) -> list[str]:
    return [target for target in mirror.requests() if target.startswith(MONITOR_REQUEST_PREFIX)]


def ask_for_readings(rig) -> None:
    """Clicks the station's name, as a user asks for the readings now. A click, not a key: after
    another program's box has closed, the form under Wine gets no keys until clicked."""
    form = shown_form(rig)
    point_at(rig, form, control(form, text=STATIONS[0][0], cls="Button"), None, None, "click", "1")


def on_screen(rig, publisher: Publisher) -> int:
    """The publication whose record the monitor shows. The probe reads the controls one after
    another, so a reading may meet a record half shown: it is read again, and what stays is
    what the monitor shows."""
    for _ in range(2):
        form = shown_form(rig)
        number = publisher.publication_shown(form) if form else None
        if number is not None:
            return number
    raise AssertionError(f"the monitor shows what no publication holds: {form and texts(form)}")


def refreshed(rig, mirror: Mirror, publisher: Publisher) -> int:
    """The publication the monitor shows once, asked for readings, it has had an answer from
    `mirror`."""
    asked = len(monitor_requests(mirror))
    ask_for_readings(rig)
    assert rig.wait_until(lambda: len(monitor_requests(mirror)) > asked, timeout=20), \
        "the monitor did not ask the mirror"
    # The monitor's message of the request it started stays until the answer is shown.
    assert rig.wait_until(lambda: not status_panels(shown_form(rig, wait=2))[2].startswith(
        "Stahuji data z "), timeout=20, interval=0.2), "no answer shown after the request"
    return on_screen(rig, publisher)


def receive_counting(mirror: Mirror, publisher: Publisher) -> tuple[int, int]:
    """The newest publication copied slowly onto `mirror`; the monitor's requests the mirror
    had answered when the copy began and when it ended."""
    before = len(monitor_requests(mirror))
    mirror.receive(publisher.site, publisher.staged, SLOW_COPY_KIB_PER_SECOND)
    return before, len(monitor_requests(mirror))


def read_during(mirror: Mirror, copy: Future) -> list[tuple[str, int, bytes]]:
    """Every station's record read from `mirror` again and again until the copy has ended,
    and once after."""
    answers = []
    while True:
        ended = copy.done()
        for _, _, path, _ in STATIONS:
            answer = mirror.get(path)
            answers.append((path, answer.status, answer.body))
        if ended:
            return answers
        time.sleep(0.02)


@pytest.fixture
def mirrors(tmp_path):
    made = [Mirror(tmp_path / f"mirror{number}") for number in range(1, 4)]
    yield made
    for mirror in made:
        mirror.stop()


@pytest.fixture
def publisher(tmp_path, mirrors):
    with FakeUpstream() as upstream:
        yield Publisher(tmp_path / "host", upstream, mirrors)


def test_the_monitor_fails_over_to_a_live_mirror_and_never_sees_a_mixed_record(
        rig, monitor, install_dir, mirrors, publisher):
    first, second, third = mirrors
    publisher.publish()
    for mirror in mirrors:
        mirror.receive(publisher.site, publisher.staged)
        mirror.start()
    # The definition files as the monitor would fetch them: all three mirrors in its list.
    for name in ("tpl.ini", "pwc.ini"):
        (install_dir / "Data" / name).write_bytes((first.site / name).read_bytes())
    # No periodic refresh: each request is one the test asks for.
    monitor(f"[Main]\nTepInt=0\n[ZiskDat]\nTimeout=2\nTimeoutRetry=5\n"
            f"[Obecne]\nServer={first.base}\nCheckVer=0\n")
    assert readings_shown(rig) is not None, "no readings shown"
    assert on_screen(rig, publisher) == 0 and monitor_requests(first)

    # The first mirror goes down after the others have the new publication.
    current = publisher.publish()
    for mirror in (second, third):
        mirror.receive(publisher.site, publisher.staged)
    first.stop()
    stopped = time.monotonic()
    ask_for_readings(rig)

    assert rig.wait_until(lambda: on_screen(rig, publisher) == current, timeout=RECOVERY_BOUND,
                          interval=0.2), \
        f"still not the current readings {RECOVERY_BOUND} s after the first mirror stopped"
    print(f"time to recover: {time.monotonic() - stopped:.1f} s")
    assert monitor_requests(second), "the current readings came from elsewhere"
    # The downloader that met the stopped mirror says so in a box of its own, which the user
    # closes.
    box = message_box(rig, "Gorlan", press="OK", wait=10)
    assert box and box["text"] == f"K serveru „127.0.0.1:{first.port}“ se nelze připojit."

    # The next publication arrives on the mirror the monitor now reads from.
    newest = publisher.publish()
    with ThreadPoolExecutor(max_workers=2) as pool:
        copy = pool.submit(receive_counting, second, publisher)
        reading = pool.submit(read_during, second, copy)
        while not copy.done():
            shown = refreshed(rig, second, publisher)
            assert shown in (current, newest), f"publication {shown} shown during the copy"
        before, after = copy.result()
        answers = reading.result()
    assert after > before, "no request of the monitor fell inside the copy"
    assert refreshed(rig, second, publisher) == newest

    torn = [(path, status, body) for path, status, body in answers
            if status != 200 or publisher.publication_of(path, body) is None]
    assert not torn, f"answers that were no publication's record: {torn[:3]}"
    served = {publisher.publication_of(path, body) for path, _, body in answers}
    assert served == {current, newest}, f"the copy served publications {served}"
