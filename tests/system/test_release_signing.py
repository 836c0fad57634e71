"""A release made with a code-signing certificate (a self-signed test one) and a time-stamping
service (on loopback): every Windows file it ships carries the certificate's time-stamped
signature, the signed programs install and run, and the update manifests cover the signed
programs."""

from __future__ import annotations

from dataclasses import dataclass
from pathlib import Path

import pytest

from harness.build import BUILD_DIR
from harness.code_signing import (PASSWORD, SigningCertificate, TimeStampServer,
                                  make_code_signing_certificate, verification)
from harness.data_server import document_url
from harness.installation import (UNINSTALL_KEY, files_in, installed_folder, registry_value,
                                  remove_installation)
from harness.monitor_window import readings_shown
from harness.releases import MadeRelease, make_release_into
from harness.wine_rig import windows_path
from scripts.code_signing import CERTIFICATE_VARIABLE, PASSWORD_VARIABLE

VERIFY_ORACLE = BUILD_DIR / "tools" / "verify_oracle" / "verify_oracle.exe"


@dataclass
class SignedRelease:
    made: MadeRelease
    certificate: SigningCertificate
    timestamps: TimeStampServer

    def verified(self, file: Path) -> str:
        """osslsigncode's report on a file that must verify, time stamp included."""
        result = verification(file, self.certificate.certificate,
                              "-TSA-CAfile", str(self.timestamps.certificate))
        assert result.returncode == 0, f"{file.name}: {result.stdout}{result.stderr}"
        return result.stdout


@pytest.fixture(scope="module")
def signed_release(tmp_path_factory) -> SignedRelease:
    work = tmp_path_factory.mktemp("signed")
    certificate = make_code_signing_certificate(work / "certificate")
    timestamps = TimeStampServer(work / "tsa")
    try:
        made = make_release_into(
            work, {CERTIFICATE_VARIABLE: str(certificate.pkcs12), PASSWORD_VARIABLE: PASSWORD,
                   # The time-stamping service is on loopback.
                   "http_proxy": None, "HTTP_PROXY": None},
            f"-DZORBIT_TIMESTAMP_SERVER={timestamps.url}")
        yield SignedRelease(made, certificate, timestamps)
    finally:
        timestamps.stop()


@pytest.fixture
def clean_installation(rig):
    remove_installation(rig)
    yield installed_folder(rig)
    remove_installation(rig)


def test_the_programs_and_the_installer_carry_a_time_stamped_signature_the_manifests_cover(
        rig, signed_release):
    assert (f"signed by CN = Zorbit test, time-stamped by {signed_release.timestamps.url}"
            in signed_release.made.printed)
    made = signed_release.made
    for file in (made.folder / "zorbit2.exe", made.folder / "gorlan.exe", made.installer):
        report = signed_release.verified(file)
        assert "Message digest algorithm: SHA256" in report
        assert "Timestamp Server Signature verification: ok" in report
    for name in ("zorbit2.exe", "gorlan.exe"):
        published = made.updates / name
        assert published.read_bytes() == (made.folder / name).read_bytes()
        checked = rig.run(VERIFY_ORACLE, windows_path(published),
                          windows_path(published.with_name(name + ".sig")), name)
        assert (checked.returncode, checked.stdout.strip()) == (0, "verified")


def test_the_signed_installer_installs_programs_that_run_and_a_signed_uninstaller(
        rig, signed_release, clean_installation, data_server):
    folder = clean_installation
    installed = rig.run(signed_release.made.installer, "/S", timeout=180)
    assert installed.returncode == 0, installed.stderr[-2000:]
    signed_release.verified(folder / "uninstall.exe")
    for name in ("zorbit2.exe", "gorlan.exe"):
        assert (folder / name).read_bytes() == (signed_release.made.folder / name).read_bytes()

    document = "Podepsaný Gorlan stahuje.\r\n".encode("cp1250")
    fetched = rig.run(folder / "gorlan.exe", document_url(data_server, document), "W",
                      "\\dokument.txt", cwd=folder, timeout=90)
    assert fetched.returncode == 0, fetched.stderr[-2000:]
    assert (folder / "dokument.txt").read_bytes() == document
    (folder / "zorbit2.ini").write_text(
        f"[Obecne]\r\nServer={data_server.url('')}\r\nCheckVer=0\r\n")
    monitor = rig.start(folder / "zorbit2.exe", cwd=folder)
    assert readings_shown(rig), "the signed monitor showed no readings"

    rig.start(folder / "uninstall.exe", "/S")
    assert rig.wait_until(lambda: registry_value(rig, UNINSTALL_KEY, "DisplayVersion") is None,
                          timeout=90, interval=1), "the signed uninstaller did not finish"
    assert monitor.poll() is not None
    assert not {"zorbit2.exe", "gorlan.exe", "uninstall.exe"} & files_in(folder).keys()
