"""The sample data server on a free loopback port, serving a site folder of the test's own."""

from __future__ import annotations

import re
import shutil
import subprocess
from pathlib import Path

from harness.build import ROOT

SITE = ROOT / "tools" / "dataserver" / "site"
PYTHON = "/usr/bin/python3"  # Debian's, whatever python3 comes first on PATH
READY_PREFIX = "listening on "


class DataServer:
    def __init__(self, root: Path, *options: str):
        """Copies the sample site to `root`; tests add files there to publish them. `options`
        are the server's own (tools/dataserver/README.md)."""
        shutil.copytree(SITE, root)
        self.root = root
        # The server logs each request on its standard error when verbose.
        self._log = root.with_name(root.name + "-requests.log")
        with open(self._log, "wb") as log:
            self._process = subprocess.Popen(
                [PYTHON, "-m", "tools.dataserver.server", "--port", "0", "--root", str(root),
                 "--verbose", *options],
                cwd=ROOT, stdout=subprocess.PIPE, stderr=log, stdin=subprocess.DEVNULL, text=True)
        line = self._process.stdout.readline().strip()
        if not line.startswith(READY_PREFIX):
            self.stop()
            raise RuntimeError(f"the data server did not start: {line!r}")
        self.base = line.removeprefix(READY_PREFIX)
        self.port = int(self.base.rstrip("/").rpartition(":")[2])

    def url(self, path: str) -> str:
        return self.base + path

    def requests(self) -> list[str]:
        """The paths asked for so far, in order."""
        return re.findall(r'"GET (\S+) HTTP', self._log.read_text(errors="replace"))

    def publish(self, name: str, data: bytes) -> str:
        """Serves `data` as the file `name` and returns its address."""
        target = self.root / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        return self.url(name)

    def stop(self) -> None:
        if self._process.poll() is None:
            self._process.terminate()
            self._process.wait(timeout=10)
        self._process.stdout.close()


def document_url(server: DataServer, document: bytes) -> str:
    """The address at which the server answers with exactly these bytes."""
    return server.url(f"bytes?hex={document.hex()}")
