"""Debian's tinyproxy on a free loopback port with a configuration and log of the test's own,
never the system's service."""

from __future__ import annotations

import socket
import subprocess
import time
from pathlib import Path

STARTUP_SECONDS = 10


def free_port() -> int:
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Tinyproxy:
    def __init__(self, folder: Path):
        self.port = free_port()
        self.log = folder / "tinyproxy.log"
        config = folder / "tinyproxy.conf"
        config.write_text(f'Port {self.port}\nListen 127.0.0.1\nTimeout 60\nLogFile "{self.log}"\n'
                          "LogLevel Info\nMaxClients 20\nAllow 127.0.0.1\n")
        # -d: in the foreground, so that it stays our child and stops with us.
        self._process = subprocess.Popen(["tinyproxy", "-d", "-c", str(config)],
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + STARTUP_SECONDS
        while not self._accepts():
            if self._process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise RuntimeError(f"tinyproxy did not start on port {self.port}")
            time.sleep(0.05)

    def _accepts(self) -> bool:
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
            return True
        except OSError:
            return False

    def requests(self) -> list[str]:
        """The request lines tinyproxy has passed on, e.g. "GET http://host/path HTTP/1.1"."""
        if not self.log.exists():
            return []
        lines = self.log.read_text(errors="replace").splitlines()
        return [line.partition("): ")[2] for line in lines if line.startswith("CONNECT") and "Request" in line]

    def stop(self) -> None:
        if self._process.poll() is None:
            self._process.terminate()
            self._process.wait(timeout=10)
