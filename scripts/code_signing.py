"""Authenticode signatures of the release's Windows files, made with osslsigncode, so that
Windows names the publisher instead of warning of an unknown one.

A release is signed when ZORBIT_CODE_SIGNING_CERTIFICATE names a PKCS#12 file holding the
code-signing certificate and its private key; ZORBIT_CODE_SIGNING_PASSWORD is the file's
password. The password reaches openssl and osslsigncode on their standard input: a command
line is readable by every user of the machine.

makensis signs the uninstaller it packs and the installer it makes by running this file:

    code_signing.py [--timestamp-server URL] FILE DESCRIPTION
"""

from __future__ import annotations

import argparse
import os
import shlex
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

CERTIFICATE_VARIABLE = "ZORBIT_CODE_SIGNING_CERTIFICATE"
PASSWORD_VARIABLE = "ZORBIT_CODE_SIGNING_PASSWORD"


class CodeSigningError(SystemExit):
    pass


@dataclass(frozen=True)
class Certificate:
    path: Path
    password: str = field(repr=False)
    subject: str

    @classmethod
    def from_environment(cls) -> Certificate | None:
        """The certificate the environment names, None when it names none. One that cannot be
        opened stops here, before a release spends its time on the build."""
        named = os.environ.get(CERTIFICATE_VARIABLE, "")
        if not named:
            return None
        path = Path(named).resolve()
        if not path.is_file():
            raise CodeSigningError(f"{CERTIFICATE_VARIABLE}: no file {path}")
        password = os.environ.get(PASSWORD_VARIABLE, "")
        opened = subprocess.run(["openssl", "pkcs12", "-in", str(path), "-passin", "stdin",
                                 "-nokeys", "-clcerts"], input=password, capture_output=True,
                                text=True)
        if opened.returncode != 0:
            raise CodeSigningError(
                f"{CERTIFICATE_VARIABLE}: {path} cannot be opened; either it is no PKCS#12 file "
                f"or {PASSWORD_VARIABLE} is not its password:\n{opened.stderr.strip()}")
        subject = subprocess.run(["openssl", "x509", "-noout", "-subject", "-nameopt",
                                  "oneline,-esc_msb"], input=opened.stdout, capture_output=True,
                                 text=True)
        if subject.returncode != 0:
            raise CodeSigningError(f"{CERTIFICATE_VARIABLE}: {path} holds no certificate")
        return cls(path, password, subject.stdout.strip().removeprefix("subject="))


@dataclass(frozen=True)
class CodeSigner:
    certificate: Certificate
    # An RFC 3161 time-stamping service: its time stamp keeps a signature valid after the
    # certificate expires. Empty: no time stamp.
    timestamp_server: str = ""

    def sign(self, file: Path, description: str) -> None:
        """Signs `file` in place; `description` is the name Windows shows for it."""
        signed = file.with_name(file.name + ".signed")
        timestamp = ["-ts", self.timestamp_server] if self.timestamp_server else []
        result = subprocess.run(
            ["osslsigncode", "sign", "-pkcs12", str(self.certificate.path), "-readpass", "-",
             "-h", "sha256", "-n", description, *timestamp, "-in", str(file),
             "-out", str(signed)],
            input=self.certificate.password, capture_output=True, text=True)
        if result.returncode != 0:
            signed.unlink(missing_ok=True)
            raise CodeSigningError(f"{file} could not be signed:\n{result.stdout}{result.stderr}")
        signed.replace(file)

    def nsis_command(self) -> str:
        """The command that makensis follows with a file and its description to sign it: this
        file, which finds the certificate in the environment makensis passes on."""
        timestamp = ["--timestamp-server", self.timestamp_server] if self.timestamp_server else []
        return shlex.join([sys.executable, str(Path(__file__).resolve()), *timestamp])

    def summary(self) -> str:
        stamped = (f", time-stamped by {self.timestamp_server}" if self.timestamp_server
                   else ", without a time stamp")
        return f"signed by {self.certificate.subject}{stamped}"


def main(argv: list[str]) -> None:
    parser = argparse.ArgumentParser(description="Signs a file in place with the certificate "
                                     f"that {CERTIFICATE_VARIABLE} names.")
    parser.add_argument("--timestamp-server", default="")
    parser.add_argument("file", type=Path)
    parser.add_argument("description")
    arguments = parser.parse_args(argv)
    certificate = Certificate.from_environment()
    if certificate is None:
        raise CodeSigningError(f"{CERTIFICATE_VARIABLE} names no certificate")
    CodeSigner(certificate, arguments.timestamp_server).sign(arguments.file,
                                                             arguments.description)


if __name__ == "__main__":
    main(sys.argv[1:])
