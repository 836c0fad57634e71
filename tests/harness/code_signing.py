"""Code signing as a test needs it: a self-signed code-signing certificate, a time-stamping
service on loopback, and osslsigncode's verdict on a signed file."""

from __future__ import annotations

import subprocess
import threading
from dataclasses import dataclass
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

# Not ASCII, so that a password mangled on its way to openssl or osslsigncode shows.
PASSWORD = "zkušební heslo"
TIMESTAMP_CONFIG = """\
[tsa]
default_tsa = test_tsa
[test_tsa]
serial = {serial}
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
ess_cert_id_alg = sha256
"""


@dataclass
class SigningCertificate:
    pkcs12: Path  # the certificate and its key, as a release is given them
    certificate: Path  # PEM, the trusted root when verifying


def make_certificate(folder: Path, name: str, usage: str) -> tuple[Path, Path]:
    """A self-signed certificate for `usage` (an extended key usage) and its key, PEM."""
    folder.mkdir(parents=True, exist_ok=True)
    key, certificate = folder / f"{name}.key", folder / f"{name}.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-keyout", str(key), "-out", str(certificate), "-subj", f"/CN={name}",
                    "-addext", f"extendedKeyUsage=critical,{usage}",
                    "-addext", "keyUsage=critical,digitalSignature"],
                   check=True, capture_output=True)
    return key, certificate


def make_code_signing_certificate(folder: Path) -> SigningCertificate:
    key, certificate = make_certificate(folder, "Zorbit test", "codeSigning")
    pkcs12 = folder / "code-signing.p12"
    subprocess.run(["openssl", "pkcs12", "-export", "-inkey", str(key), "-in", str(certificate),
                    "-out", str(pkcs12), "-passout", "stdin"],
                   input=PASSWORD, text=True, check=True, capture_output=True)
    return SigningCertificate(pkcs12, certificate)


class TimeStampServer:
    """An RFC 3161 time-stamping service on loopback: openssl answers each request posted."""

    def __init__(self, folder: Path):
        self.key, self.certificate = make_certificate(folder, "Zorbit test TSA", "timeStamping")
        config = folder / "tsa.cnf"
        config.write_text(TIMESTAMP_CONFIG.format(serial=folder / "tsa.serial"))
        self.requests = 0
        service = self

        class Handler(BaseHTTPRequestHandler):
            def do_POST(self):
                query = self.rfile.read(int(self.headers["Content-Length"]))
                reply = subprocess.run(
                    ["openssl", "ts", "-reply", "-config", str(config), "-queryfile",
                     "/dev/stdin", "-signer", str(service.certificate), "-inkey",
                     str(service.key), "-out", "/dev/stdout"],
                    input=query, capture_output=True).stdout
                service.requests += 1
                self.send_response(200 if reply else 500)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)

            def log_message(self, *arguments):
                pass

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self) -> None:
        self.server.shutdown()
        self.server.server_close()


def verification(file: Path, root: Path, *options: str) -> subprocess.CompletedProcess:
    """osslsigncode's check of the file's signature, with `root` the only trusted one."""
    return subprocess.run(["osslsigncode", "verify", "-CAfile", str(root), *options,
                           "-in", str(file)], capture_output=True, text=True)
