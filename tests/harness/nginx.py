"""Debian's nginx on a loopback port with a prefix, configuration and logs of the test's own,
never the system's service."""

from __future__ import annotations

import contextlib
import http.client
import os
import subprocess
import time
from collections.abc import Iterator
from dataclasses import dataclass
from pathlib import Path

import pytest

from harness.tinyproxy import free_port
from publisher.nginx import MAPS_FILE, site_config
from publisher.nginx_apply import apply

NGINX = Path("/usr/sbin/nginx")
STARTUP_SECONDS = 10
requires_nginx = pytest.mark.skipif(not NGINX.exists(), reason="needs Debian's nginx-light")

SITE = "site.conf"
# Relative paths are in the test's folder, nginx's prefix. The site is included in the http
# context, as from /etc/nginx/sites-enabled/.
_MAIN_CONFIG = f"""\
daemon off;
worker_processes 1;
pid nginx.pid;
error_log error.log notice;
events {{
    worker_connections 64;
}}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log access.log;
    client_body_temp_path client_body;
    proxy_temp_path proxy;
    fastcgi_temp_path fastcgi;
    uwsgi_temp_path uwsgi;
    scgi_temp_path scgi;
    include {SITE};
}}
"""


@dataclass
class Answer:
    status: int
    headers: dict[str, str]  # names in lower case
    body: bytes


class Nginx:
    """nginx serving the site configuration `site`, whose `listen` must be 127.0.0.1:`port`
    (take a port from Nginx.free_port() before writing it). Its command, which the apply tool
    runs, is there before it starts; `with` starts it."""

    free_port = staticmethod(free_port)

    def __init__(self, folder: Path, port: int, site: str):
        folder.mkdir(parents=True, exist_ok=True)
        self.port = port
        self.error_log = folder / "error.log"
        config = folder / "nginx.conf"
        # Run by root, nginx would hand its workers to "nobody", who cannot read a test's folder.
        config.write_text(("user root;\n" if os.geteuid() == 0 else "") + _MAIN_CONFIG)
        (folder / SITE).write_text(site)
        # -e: even before reading its configuration, nginx writes to no log but ours.
        self.command = [str(NGINX), "-p", str(folder), "-c", str(config), "-e",
                        str(self.error_log)]
        self._process: subprocess.Popen | None = None

    def __enter__(self) -> Nginx:
        return self.start()

    def start(self) -> Nginx:
        """Checks the configuration, starts nginx and returns once it answers."""
        check = subprocess.run([*self.command, "-t"], capture_output=True, text=True)
        if check.returncode:
            raise RuntimeError(f"nginx refuses the configuration:\n{check.stderr}")
        self._process = subprocess.Popen(self.command, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait_until(lambda: bool(self._workers()) and self._answers(), "start")
        return self

    def __exit__(self, *_) -> None:
        self.stop()

    @property
    def reload_command(self) -> list[str]:
        return ["kill", "-HUP", str(self._process.pid)]

    @contextlib.contextmanager
    def reloading(self) -> Iterator[list[str]]:
        """Gives the reload command to a block that has nginx reload; returns once every worker
        of the former configuration has gone, so that each answer from then on is the new
        configuration's."""
        former = self._workers()
        yield self.reload_command
        self._wait_until(lambda: not former & self._workers() and bool(self._workers())
                         and self._answers(), "reload")

    def _workers(self) -> set[int]:
        children = Path(f"/proc/{self._process.pid}/task/{self._process.pid}/children")
        try:
            return {int(pid) for pid in children.read_text().split()}
        except OSError:
            return set()

    def _answers(self) -> bool:
        try:
            self.get("/")
            return True
        except (OSError, http.client.HTTPException):
            return False

    def _wait_until(self, ready, what: str) -> None:
        deadline = time.monotonic() + STARTUP_SECONDS
        while not ready():
            if self._process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                log = self.error_log.read_text(errors="replace") if self.error_log.exists() else ""
                raise RuntimeError(f"nginx did not {what} on port {self.port}:\n{log}")
            time.sleep(0.02)

    def get(self, target: str) -> Answer:
        """GET with the request target sent exactly as given, "|" and all."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request("GET", target)
            response = connection.getresponse()
            return Answer(response.status, {name.lower(): value for name, value in
                                            response.getheaders()}, response.read())
        finally:
            connection.close()

    def stop(self) -> None:
        if self._process is not None and self._process.poll() is None:
            self._process.terminate()
            self._process.wait(timeout=10)


def data_server(folder: Path, port: int, out: Path, staged: Path, live: Path) -> Nginx:
    """nginx set up as on a data server's host, not started yet: the fixed configuration of the
    site folder `out`, including the maps that root's apply tool made in `live` from the
    announcement the publisher staged at `staged`."""
    nginx = Nginx(folder, port, site_config(out, f"127.0.0.1:{port}", "zorbit.test",
                                            live / MAPS_FILE))
    # nginx loads the maps as it starts: nothing to reload yet.
    if not apply(staged, live, nginx.command, ["true"]):
        raise RuntimeError(f"the apply tool refused {staged}")
    return nginx
