"""Mirrors of the published site on loopback, made as the README tells a host's admin: the
site copied with rsync, then the web server's data, each mirror a copy folder of its own served
by an nginx of its own on a port of its own."""

from __future__ import annotations

import re
import subprocess
from pathlib import Path

from harness.nginx import Answer, Nginx
from publisher.nginx_syntax import nginx_text

# The README's copy: every file arrives whole, and all of them at the end of the transfer.
RSYNC = ("rsync", "-a", "--delay-updates", "--delete-delay")
COPY_SECONDS = 120  # far beyond any copy the tests and the benchmark make


def copy_site(site: Path, target: Path, kib_per_second: int | None = None) -> None:
    """Copies the folder `site` onto `target` with the documented rsync. A rate slows the copy
    down, so that readers can be seen to fall inside it."""
    limit = [f"--bwlimit={kib_per_second}"] if kib_per_second else []
    copy = subprocess.run([*RSYNC, *limit, f"{site}/", f"{target}/"], capture_output=True,
                          text=True, timeout=COPY_SECONDS)
    if copy.returncode:
        raise RuntimeError(f"rsync failed ({copy.returncode}):\n{copy.stderr}")


class Mirror:
    """One mirror: `receive` a publication first, then `start` serving it."""

    def __init__(self, folder: Path):
        self.folder = folder
        folder.mkdir(parents=True)
        self.site = folder / "site"
        self.port = Nginx.free_port()
        self.base = f"http://127.0.0.1:{self.port}/"
        self._serving = ""
        self._nginx: Nginx | None = None

    def receive(self, site: Path, serving_output: Path, kib_per_second: int | None = None) -> None:
        """The site, then the web server's configuration the publisher wrote, so that the
        version answer never runs ahead of the files."""
        copy_site(site, self.site, kib_per_second)
        serving = self._served_here(serving_output.read_text())
        if serving == self._serving:
            return
        self._serving = serving
        if self._nginx is not None:
            self._nginx.reload(serving)

    def _served_here(self, config: str) -> str:
        """The publishing host's configuration for this mirror. A real mirror keeps the host's
        folder and port; on loopback each has its own."""
        for directive, value in (("root", str(self.site)), ("listen", f"127.0.0.1:{self.port}")):
            config, found = re.subn(rf"^(\s*){directive} [^;]*;$",
                                    lambda line: f"{line[1]}{directive} {nginx_text(value)};",
                                    config, count=1, flags=re.MULTILINE)
            if not found:
                raise ValueError(f"the web server's configuration has no {directive}")
        return config

    def start(self) -> None:
        self._nginx = Nginx(self.folder / "nginx", self.port, self._serving)

    def stop(self) -> None:
        if self._nginx is not None:
            self._nginx.stop()

    def get(self, target: str) -> Answer:
        return self._nginx.get(target)

    def requests(self) -> list[str]:
        """The targets of the requests it answered, in order."""
        log = self.folder / "nginx" / "access.log"
        return re.findall(r'"GET (\S+) HTTP', log.read_text(errors="replace"))
