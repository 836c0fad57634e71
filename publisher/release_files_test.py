"""A release's folder on the site: named by the files, kept while an announcement may name it,
and what publishing runs stage for the web server meanwhile."""

from __future__ import annotations

import struct
import time
from pathlib import Path

import pytest

from publisher import announcement, config, run
from publisher.release_files import DOWNLOADER, MANIFEST_SUFFIX, MONITOR

NOW = int(time.time())
STATION = ('[[station]]\nname = "Praha"\nicao = "LKPR"\npath = "/online/praha.php"\n'
           "latitude = 50.1\nlongitude = 14.26\n")


def program(version: str, size: int) -> bytes:
    """A Windows program as far as the publisher reads one: its version resource."""
    numbers = [int(part) for part in version.split(".")]
    head = (b"MZ" + bytes(38) + "VS_VERSION_INFO\0".encode("utf-16-le") + b"\0\0" +
            struct.pack("<IIII", 0xFEEF04BD, 0x10000, numbers[0] << 16 | numbers[1],
                        numbers[2] << 16 | numbers[3]) + bytes(36))
    return head + bytes(size - len(head))


def make_release(folder: Path, monitor_version: str, monitor_size: int) -> Path:
    """The update folder of a release, as scripts/release.sh makes it."""
    folder.mkdir(parents=True)
    programs = {MONITOR: program(monitor_version, monitor_size),
                DOWNLOADER: program("1.1.1.0", 900)}
    for name, data in programs.items():
        (folder / name).write_bytes(data)
        (folder / (name + MANIFEST_SUFFIX)).write_bytes(f"{name} {monitor_version}".encode())
    return folder


class Host:
    """A data server's folders: the site, the staged announcement and root's live folder, and
    releases to publish, each run taking the one given."""

    def __init__(self, folder: Path, port: int = 80):
        self.folder, self.port = folder, port
        self.out = folder / "site"
        self.staged = folder / "announcement" / "announcement.json"
        self.live = folder / "live"

    def run(self, release: Path | None, minutes_later: int = 0) -> None:
        text = (f'servers = ["http://127.0.0.1:{self.port}/"]\nsource = "synthetic"\n' +
                (f'release = "{release}"\n' if release else "") +
                f'[serving]\nannouncement = "{self.staged}"\nlive_dir = "{self.live}"\n'
                f'listen = "127.0.0.1:{self.port}"\n{STATION}')
        run.run(config.parse(text), self.out, NOW + 60 * minutes_later)

    def staged_release(self) -> str:
        return announcement.read(self.staged).release_id

    def make_live(self) -> None:
        """What root's apply tool keeps once nginx took the staged announcement."""
        self.live.mkdir(exist_ok=True)
        (self.live / announcement.LIVE_FILE).write_bytes(self.staged.read_bytes())

    def release_folders(self) -> set[str]:
        return {path.name for path in (self.out / "releases").iterdir()}


@pytest.fixture
def host(tmp_path) -> Host:
    return Host(tmp_path)


def test_a_release_is_published_in_a_folder_named_by_its_versions_and_files(host, tmp_path):
    release = make_release(tmp_path / "a", "1.0.1.0", 1088)
    host.run(release)
    staged = announcement.read(host.staged)
    folder = host.out / "releases" / staged.release_id
    assert staged.release_id.startswith("1.0.1.0-1.1.1.0-")
    assert {path.name: path.read_bytes() for path in folder.iterdir()} == {
        path.name: path.read_bytes() for path in release.iterdir()}
    assert (staged.answer.release.monitor_size, staged.answer.release.downloader_size) == \
        (1088, 900)
    assert not (host.out / MONITOR).exists()
    # Another file is another release, even of the same versions.
    (release / (MONITOR + MANIFEST_SUFFIX)).write_bytes(b"signed again")
    host.run(release, minutes_later=5)
    assert host.staged_release() != staged.release_id
    assert host.staged_release().startswith("1.0.1.0-1.1.1.0-")


def test_a_release_folder_stays_while_the_live_or_the_previous_announcement_names_it(host,
                                                                                   tmp_path):
    a, b, c = (make_release(tmp_path / name, f"1.0.{number}.0", 1000 + number)
               for number, name in enumerate("abc", 1))
    host.run(a)
    named = {"a": host.staged_release()}
    # (the apply tool took the staged announcement before the run, the release the run
    # publishes, the releases whose folders remain)
    steps = [(True, b, "ab"), (False, c, "abc"), (False, c, "ac"), (True, c, "c"),
             (False, None, "c"), (True, None, "")]
    for minutes, (applied, release, kept) in enumerate(steps, 1):
        if applied:
            host.make_live()
        host.run(release, minutes_later=minutes)
        if release is not None:
            named.setdefault(release.name, host.staged_release())
        assert host.release_folders() == {named[name] for name in kept}, (minutes, release)
