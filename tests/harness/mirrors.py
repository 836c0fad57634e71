"""Mirrors of the published site on loopback, made as the README tells a host's admin: the
site copied with rsync, then the announcement the publisher staged for the web server, each
mirror a copy folder of its own served by an nginx of its own on a port of its own."""

from __future__ import annotations

import re
import subprocess
from pathlib import Path

from harness.nginx import Answer, Nginx
from publisher import announcement
from publisher.nginx import MAPS_FILE, site_config
from publisher.nginx_apply import apply

# The README's copy: every file arrives whole, and all of them at the end of the transfer.
SITE_COPY = ("-a", "--delay-updates", "--delete-delay")
COPY_SECONDS = 120  # far beyond any copy the tests and the benchmark make


def _rsync(arguments: list[str]) -> None:
    copy = subprocess.run(["rsync", *arguments], capture_output=True, text=True,
                          timeout=COPY_SECONDS)
    if copy.returncode:
        raise RuntimeError(f"rsync failed ({copy.returncode}):\n{copy.stderr}")


def copy_site(site: Path, target: Path, kib_per_second: int | None = None) -> None:
    """Copies the folder `site` onto `target` with the documented rsync. A rate slows the copy
    down, so that readers can be seen to fall inside it."""
    limit = [f"--bwlimit={kib_per_second}"] if kib_per_second else []
    _rsync([*SITE_COPY, *limit, f"{site}/", f"{target}/"])


def copy_file(source: Path, target: Path) -> None:
    """One file copied as the README copies the announcement, into the target's folder."""
    target.parent.mkdir(parents=True, exist_ok=True)
    _rsync(["-a", str(source), str(target)])


class Mirror:
    """One mirror, set up as a host's admin sets one up: the fixed site configuration, whose maps
    its own apply tool makes. `receive` a publication first, then `start` serving it."""

    def __init__(self, folder: Path):
        self.folder = folder
        folder.mkdir(parents=True)
        self.site = folder / "site"
        self.port = Nginx.free_port()
        self.base = f"http://127.0.0.1:{self.port}/"
        self._staged = folder / "announcement" / "announcement.json"
        self._live = folder / "live"
        self._nginx = Nginx(folder / "nginx", self.port,
                            site_config(self.site, f"127.0.0.1:{self.port}", "zorbit.test",
                                        self._live / MAPS_FILE))
        self._serving = False

    def receive(self, site: Path, staged: Path, kib_per_second: int | None = None) -> None:
        """The site, then the announcement the publisher staged, which the mirror's apply tool
        makes live, so that the version answer never runs ahead of the files."""
        copy_site(site, self.site, kib_per_second)
        copy_file(staged, self._staged)
        live = self._live / announcement.LIVE_FILE
        if live.exists() and live.read_bytes() == self._staged.read_bytes():
            return
        if not self._serving:
            self._apply(["true"])  # nginx loads the maps as it starts
            return
        with self._nginx.reloading() as reload:
            self._apply(reload)

    def _apply(self, reload: list[str]) -> None:
        if not apply(self._staged, self._live, self._nginx.command, reload):
            raise RuntimeError(f"the mirror's apply tool refused {self._staged}")

    def start(self) -> None:
        self._nginx.start()
        self._serving = True

    def stop(self) -> None:
        self._nginx.stop()

    def get(self, target: str) -> Answer:
        return self._nginx.get(target)

    def requests(self) -> list[str]:
        """The targets of the requests it answered, in order."""
        log = self.folder / "nginx" / "access.log"
        return re.findall(r'"GET (\S+) HTTP', log.read_text(errors="replace"))
