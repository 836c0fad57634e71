"""The release's own tools, without Wine: the shipped definition file's server list, the
definition dates the installer compares, a release refused without its key or with a
code-signing certificate it cannot open, and one made without a certificate."""

from __future__ import annotations

import os
import subprocess
import sys
from pathlib import Path

import pytest

from harness.code_signing import PASSWORD, make_code_signing_certificate, verification
from harness.releases import make_release_into
from scripts import make_release
from scripts.code_signing import CERTIFICATE_VARIABLE, PASSWORD_VARIABLE
from tools.signing.make_key import make_key

ROOT = Path(__file__).resolve().parents[1]
LIST_DATA_SERVERS = ROOT / "release" / "list_data_servers.py"
# Code page 1250 and CRLF, as the definition files are.
DEFINITIONS = "[Main]\r\n1N=Plzeň-Mikulka\r\nD=16.12.2026\r\n\r\n[Servery]\r\nD=16.12.2026\r\n"


def list_servers(tmp_path: Path, text: bytes, *servers: str) -> subprocess.CompletedProcess:
    (tmp_path / "tpl.ini").write_bytes(text)
    return subprocess.run([sys.executable, str(LIST_DATA_SERVERS), str(tmp_path / "tpl.ini"),
                           str(tmp_path / "shipped" / "tpl.ini"), *servers],
                          capture_output=True, text=True)


def test_the_servers_are_listed_in_order_and_every_other_byte_kept(tmp_path):
    listed = list_servers(tmp_path, DEFINITIONS.encode("cp1250"), "https://a.example/",
                          "http://b.example/data/")
    assert listed.returncode == 0, listed.stderr
    assert (tmp_path / "shipped" / "tpl.ini").read_bytes() == DEFINITIONS.replace(
        "[Servery]\r\n",
        "[Servery]\r\nS1=https://a.example/\r\nS2=http://b.example/data/\r\n").encode("cp1250")


@pytest.mark.parametrize("text", [b"[Main]\r\nD=1.1.2026\r\n",
                                  b"[Servery]\r\nD=1\r\n[Servery]\r\nD=2\r\n"],
                         ids=["no section", "two sections"])
def test_a_file_without_one_server_section_is_refused(tmp_path, text):
    listed = list_servers(tmp_path, text, "https://a.example/")
    assert listed.returncode != 0 and "[Servery]" in listed.stderr
    assert not (tmp_path / "shipped" / "tpl.ini").exists()


@pytest.mark.parametrize("main,date", [
    ("D=16.12.2026", 20261216),
    ("D=1.2.2027", 20270201),
    ("1N=x\r\nD=09.03.2026\r\nX=y", 20260309),
])
def test_a_definition_date_reads_year_first(tmp_path, main, date):
    path = tmp_path / "pwc.ini"
    path.write_bytes(f"[Main]\r\n{main}\r\n\r\n[Servery]\r\nD=1.1.1999\r\n".encode("cp1250"))
    assert make_release.definitions_date(path) == date


def test_a_file_without_its_date_cannot_be_shipped(tmp_path):
    path = tmp_path / "tpl.ini"
    path.write_bytes(b"[Main]\r\n1N=x\r\n\r\n[Servery]\r\nD=1.1.2026\r\n")
    with pytest.raises(make_release.ReleaseError):
        make_release.definitions_date(path)


def refused_release(environment: dict[str, str]) -> str:
    """Runs a release that must stop before it makes anything; returns why it stopped."""
    before = sorted(make_release.RELEASE.rglob("*")) if make_release.RELEASE.exists() else []
    refused = subprocess.run([sys.executable, "-m", "scripts.make_release"], cwd=ROOT,
                             capture_output=True, text=True, env=environment, timeout=60)
    assert refused.returncode != 0
    after = sorted(make_release.RELEASE.rglob("*")) if make_release.RELEASE.exists() else []
    assert after == before
    return refused.stderr


@pytest.mark.parametrize("key", ["", "missing.pem", "not-a-key.pem"])
def test_a_release_without_its_signing_key_makes_nothing(tmp_path, key):
    (tmp_path / "not-a-key.pem").write_text("-----BEGIN NOTHING-----\n")
    environment = {name: value for name, value in os.environ.items()
                   if name != "ZORBIT_RELEASE_KEY"}
    if key:
        environment["ZORBIT_RELEASE_KEY"] = str(tmp_path / key)
    assert "ZORBIT_RELEASE_KEY" in refused_release(environment)


@pytest.fixture(scope="module")
def code_signing(tmp_path_factory):
    return make_code_signing_certificate(tmp_path_factory.mktemp("code-signing"))


@pytest.mark.parametrize("certificate, password, reason", [
    ("missing.p12", PASSWORD, "no file"),
    ("code-signing.p12", PASSWORD + "x", "cannot be opened"),
    ("code-signing.p12", "", "cannot be opened"),
    ("Zorbit test.pem", PASSWORD, "cannot be opened"),  # a certificate, not PKCS#12
])
def test_a_certificate_that_cannot_be_opened_stops_the_release(tmp_path, code_signing,
                                                               certificate, password, reason):
    private_key, _ = make_key(tmp_path / "keys")
    stopped = refused_release({**os.environ, "ZORBIT_RELEASE_KEY": str(private_key),
                               CERTIFICATE_VARIABLE: str(code_signing.pkcs12.parent / certificate),
                               PASSWORD_VARIABLE: password})
    assert CERTIFICATE_VARIABLE in stopped and reason in stopped
    assert PASSWORD not in stopped


def test_a_release_without_a_certificate_says_so_and_signs_nothing(tmp_path, code_signing):
    release = make_release_into(tmp_path, {CERTIFICATE_VARIABLE: None})
    assert "\n  not signed\n" in release.printed
    for file in (release.folder / "zorbit2.exe", release.updates / "gorlan.exe",
                 release.installer):
        unsigned = verification(file, code_signing.certificate)
        assert unsigned.returncode != 0
        assert "No signature found" in unsigned.stdout + unsigned.stderr


@pytest.mark.parametrize("monitor, downloader, refused", [
    (450_000, 270_000, False),  # a limit is the largest size allowed
    (450_001, 100, True),
    (100, 270_001, True),
])
def test_a_program_over_its_size_limit_stops_the_release(tmp_path, capsys, monitor, downloader,
                                                          refused):
    for name, size in (("zorbit2.exe", monitor), ("gorlan.exe", downloader)):
        (tmp_path / name).write_bytes(b"M" * size)
    settings = make_release.Settings(
        monitor_version="1.0.1.0", downloader_version="1.1.1.0", publisher="", copyright="",
        icon=tmp_path / "icon.ico", installation_folder=tmp_path,
        size_limits={"zorbit2.exe": 450_000, "gorlan.exe": 270_000})
    if refused:
        with pytest.raises(make_release.ReleaseError, match="over its limit"):
            make_release.check_sizes(settings)
    else:
        make_release.check_sizes(settings)
    printed = capsys.readouterr().out
    assert f"zorbit2.exe: {make_release.grouped(monitor)} B, limit 450 000 B" in printed
    assert f"gorlan.exe: {make_release.grouped(downloader)} B, limit 270 000 B" in printed
