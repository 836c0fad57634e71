"""Text jobs over HTTPS: a server whose certificate chains to a root the prefix trusts delivers
its document byte for byte; one the prefix does not trust ends in the error box."""

from __future__ import annotations

import hashlib
import ssl
import struct
import subprocess
import threading
import urllib.request
from pathlib import Path

import pytest

from harness.data_server import SITE
from tools.dataserver import server as dataserver

READINGS = "online/praha.php?t=1700000000"
# The user's root store: Wine brings the machine's root store in line with the host's
# certificates, but leaves the user's alone.
USER_ROOTS = r"HKCU\Software\Microsoft\SystemCertificates\Root\Certificates"
# A stored certificate is a list of properties (id, 1, length, bytes); the encoded certificate
# itself is property 32.
CERTIFICATE_PROPERTY = 32


def openssl(*args: str) -> None:
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_ca(folder: Path, name: str) -> tuple[Path, Path]:
    cert, key = folder / f"{name}.pem", folder / f"{name}.key"
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", str(key), "-out",
            str(cert), "-days", "2", "-subj", f"/CN=Zorbit2 {name}",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return cert, key


def make_server_cert(folder: Path, ca: tuple[Path, Path]) -> tuple[Path, Path]:
    """A certificate for "localhost", issued by `ca`: Wine refuses https://127.0.0.1 even
    with the address in the certificate."""
    stem = folder / f"localhost-{ca[0].stem}"
    cert, key, request, extensions = (stem.with_suffix(suffix)
                                      for suffix in (".pem", ".key", ".csr", ".ext"))
    extensions.write_text("basicConstraints=CA:FALSE\n"
                          "keyUsage=critical,digitalSignature,keyEncipherment\n"
                          "extendedKeyUsage=serverAuth\nsubjectAltName=DNS:localhost\n")
    openssl("req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", str(key), "-out",
            str(request), "-subj", "/CN=localhost")
    openssl("x509", "-req", "-in", str(request), "-CA", str(ca[0]), "-CAkey", str(ca[1]),
            "-set_serial", "2", "-days", "2", "-extfile", str(extensions), "-out", str(cert))
    return cert, key


@pytest.fixture(scope="module")
def authorities(tmp_path_factory) -> dict[str, tuple[Path, Path]]:
    """Throwaway certificate authorities: one the prefix will trust, one it never sees."""
    folder = tmp_path_factory.mktemp("pki")
    return {name: make_ca(folder, name) for name in ("trusted", "unknown")}


@pytest.fixture
def trusted_root(rig, authorities):
    """The "trusted" authority in the prefix's root store for this test, removed afterwards
    (the prefix serves the whole run)."""
    der = ssl.PEM_cert_to_DER_cert(authorities["trusted"][0].read_text())
    key = USER_ROOTS + "\\" + hashlib.sha1(der).hexdigest().upper()
    stored = struct.pack("<III", CERTIFICATE_PROPERTY, 1, len(der)) + der
    added = rig.run("reg.exe", "add", key, "/v", "Blob", "/t", "REG_BINARY", "/d", stored.hex(),
                    "/f", timeout=60)
    assert added.returncode == 0, added.stdout + added.stderr
    yield authorities["trusted"][0]
    removed = rig.run("reg.exe", "delete", key, "/f", timeout=60)
    assert removed.returncode == 0, removed.stdout + removed.stderr


@pytest.fixture
def https_server(authorities, tmp_path):
    """Starts the sample data server over TLS with a certificate issued by the authority
    named; returns its https base address."""
    servers = []

    def start(authority: str) -> str:
        cert, key = make_server_cert(tmp_path, authorities[authority])
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server = dataserver.DataServer(
            dataserver.parse_options(["--port", "0", "--root", str(SITE)]))
        server.socket = context.wrap_socket(server.socket, server_side=True)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        servers.append(server)
        return f"https://localhost:{server.server_address[1]}/"

    yield start
    for server in servers:
        server.shutdown()
        server.server_close()


def fetch(url: str, ca: Path) -> bytes:
    context = ssl.create_default_context(cafile=str(ca))
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}),
                                         urllib.request.HTTPSHandler(context=context))
    with opener.open(url, timeout=30) as answer:
        return answer.read()


def test_trusted_server_delivers_the_record(gorlan, gorlan_ini, receivers, trusted_root,
                                            https_server):
    gorlan_ini()
    receiver = receivers()
    url = https_server("trusted") + READINGS

    gorlan.run(url)

    assert receiver.deliveries() == [fetch(url, trusted_root)]


def test_untrusted_certificate_ends_in_the_error_box(gorlan, gorlan_ini, receivers,
                                                     trusted_root, https_server):
    # Another authority is trusted meanwhile: the refusal is about this certificate, not
    # about HTTPS as such.
    gorlan_ini()
    receiver = receivers()

    box = gorlan.answer(gorlan.start(https_server("unknown") + READINGS), "Gorlan")

    assert box is not None, "no error box"
    assert box["icon"] == "stop" and box["text"] and box["buttons"] == ["OK"]
    assert receiver.deliveries() == []
