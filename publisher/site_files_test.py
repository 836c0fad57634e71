"""All-or-nothing files: a reader during rewrites, and a run killed in the middle of one."""

from __future__ import annotations

import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

import pytest

from publisher import site_files

ROOT = Path(__file__).resolve().parents[1]


def test_a_reader_during_rewrites_sees_one_whole_version_or_the_other(tmp_path):
    versions = [b"a" * 20_000, b"b" * 70_000]
    site_files.publish(tmp_path, "online/praha.php", versions[0])
    target = tmp_path / "online" / "praha.php"
    seen: list[bytes] = []
    writing = True

    def read() -> None:
        while writing:
            seen.append(target.read_bytes())

    reader = threading.Thread(target=read)
    reader.start()
    for turn in range(400):
        assert site_files.publish(tmp_path, "online/praha.php", versions[(turn + 1) % 2])
    writing = False
    reader.join()
    assert seen and all(data in versions for data in seen)
    assert [path.name for path in target.parent.iterdir()] == ["praha.php"]


@pytest.fixture
def writers():
    """The process ids of a writer that is gone and of one still at work."""
    gone = subprocess.Popen(["true"])
    gone.wait()
    working = subprocess.Popen(["sleep", "60"])
    yield gone.pid, working.pid
    working.kill()
    working.wait()


def test_leftovers_are_the_temporaries_whose_writer_is_gone_and_nothing_else(tmp_path, writers):
    gone, working = writers
    kept = {f".praha.php.{working}.tmp": "another run still writing it",
            ".notes.tmp": "an admin's own file", f"praha.php.{gone}.tmp": "served, not ours",
            f"online/.brno.php.{working}.tmp": "another run still writing it"}
    left = {f".praha.php.{gone}.tmp", f"online/.brno.php.{gone}.tmp"}
    for name in [*kept, *left]:
        (tmp_path / name).parent.mkdir(exist_ok=True)
        (tmp_path / name).write_bytes(b"x")
    removed = site_files.remove_leftovers(tmp_path)
    assert sorted(path.relative_to(tmp_path).as_posix() for path in removed) == sorted(left)
    assert sorted(path.relative_to(tmp_path).as_posix()
                  for path in tmp_path.rglob("*.tmp")) == sorted(kept)


def test_an_unchanged_file_is_not_written_again(tmp_path):
    assert site_files.publish(tmp_path, "tpl.ini", b"x")
    before = (tmp_path / "tpl.ini").stat().st_mtime_ns
    assert not site_files.publish(tmp_path, "tpl.ini", b"x")
    assert (tmp_path / "tpl.ini").stat().st_mtime_ns == before


@pytest.mark.parametrize("after", [0.4, 1.2])
def test_a_run_killed_while_writing_leaves_only_whole_files_and_the_next_run_tidies_up(
        tmp_path, after):
    stations = "".join(f'[[station]]\nname = "S{n}"\nicao = "X{n:03d}"\npath = "/o/s{n}.php"\n'
                       f"latitude = 50\nlongitude = 14\n" for n in range(600))
    settings = tmp_path / "config.toml"
    settings.write_text(f'servers = ["http://127.0.0.1:9/"]\nsource = "synthetic"\n{stations}',
                        encoding="utf-8")
    command = [sys.executable, str(ROOT / "publisher" / "publish.py"), "--config", str(settings),
               "--out", str(tmp_path / "site")]
    run = subprocess.Popen(command, stderr=subprocess.DEVNULL)
    time.sleep(after)
    run.send_signal(signal.SIGKILL)
    run.wait()
    site = tmp_path / "site"
    for record in site.glob("o/*.php"):
        assert record.read_bytes().count(b"|") == 9, record
    for picture in site.rglob("*.png"):
        assert picture.read_bytes().endswith(b"IEND\xaeB`\x82"), picture
    subprocess.run(command, check=True, stderr=subprocess.DEVNULL)
    assert not list(site.rglob(".*")), "a temporary file outlived the next run"
    assert len(list(site.glob("o/*.php"))) == 600
