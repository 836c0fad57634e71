#!/usr/bin/env python3
"""Sample data server for Zorbit2 and Gorlan: readings, definition files, pages and the version
answer on a loopback port, plus fault paths for the downloader's system tests."""

from __future__ import annotations

import argparse
import configparser
import html
import math
import mimetypes
import re
import signal
import struct
import sys
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import parse_qs, unquote, unquote_to_bytes

DEFAULT_PORT = 8765
DEFAULT_ROOT = Path(__file__).resolve().parent / "site"
BASE_PLACEHOLDER = "{BASE}"
CODE_PAGE = "cp1250"
TEXT_TYPE = "text/plain; charset=windows-1250"
HTML_TYPE = "text/html; charset=utf-8"
CLOUDINESS = ("Jasno", "Polojasno", "Oblačno", "Zataženo")
OUTLOOKS = (
    "Zítra jasno a sucho",
    "Zítra polojasno, odpoledne ojedinělé přeháňky",
    "Zítra oblačno až zataženo, místy déšť",
    "Zítra zataženo, na horách sněžení",
    "Zítra skoro jasno, ráno místy mlhy",
)
# The monitor takes a link on the map page as a thermometer choice only when it is exactly
# 16 characters longer than its server address and ends in the two-digit list position.
MAP_LINK = "mapa.php?zorb="


def render_ini(template: Path, base: str) -> bytes:
    """A definition file as the programs read it: {BASE} filled in, CRLF, code page 1250."""
    text = template.read_text(encoding="utf-8").replace(BASE_PLACEHOLDER, base)
    return "".join(line + "\r\n" for line in text.splitlines()).encode(CODE_PAGE)


def read_template(template: Path) -> configparser.ConfigParser:
    parser = configparser.ConfigParser(interpolation=None)
    parser.read(template, encoding="utf-8")
    return parser


def thermometers(root: Path) -> list[tuple[str, str]]:
    """(server path, name) of each thermometer in tpl.ini order; complete addresses on this
    server count by their path."""
    main = read_template(root / "tpl.ini")["Main"]
    found = []
    while name := main.get(f"{len(found) + 1}N"):
        source = main.get(f"{len(found) + 1}C", "").replace(BASE_PLACEHOLDER, "/")
        found.append((squeeze_slashes(source), name))
    return found


def squeeze_slashes(path: str) -> str:
    # The monitor joins a server address ending in "/" with a path starting with "/".
    return re.sub("/+", "/", path)


def readings(name: str, link: str, t: int) -> str:
    """The readings record of a thermometer at time t: a slow weather cycle of its own, so
    a running monitor sees changes while a test can name the moment."""
    seed = zlib.crc32(name.encode("utf-8"))
    wave = math.sin(2 * math.pi * t / 600 + seed)  # one swing of temperature every ten minutes
    temperature = seed % 21 - 5 + round(6 * wave)
    direction = (seed + t * 360 // 900) % 360  # a full turn every quarter of an hour
    speed = f"{3 + 2.5 * wave:.1f}".replace(".", ",")
    clouds = CLOUDINESS[(seed + t // 300) % len(CLOUDINESS)]
    humidity = 65 + round(20 * math.cos(2 * math.pi * t / 600 + seed))
    pressure = 1000 + seed % 30
    measured = time.strftime("%H:%M", time.localtime(t))
    outlook = OUTLOOKS[(seed + t // 3600) % len(OUTLOOKS)]
    forecast = f"{outlook}, teploty {temperature - 4} až {temperature + 3} °C."
    fields = (name, direction, speed, humidity, clouds, temperature, pressure,
              f"Naměřeno v {measured}", forecast, link)
    return "|".join(map(str, fields))


def is_newer(offered: str, installed: str) -> bool:
    """Whether dotted version `offered` is above `installed`; an unreadable version is outdated."""
    try:
        return [int(p) for p in offered.split(".")] > [int(p) for p in installed.split(".")]
    except ValueError:
        return True


def version_record(request: str, options: argparse.Namespace) -> str:
    """The answer to "Zorbit2|monitor|tpl date|pwc date|downloader": flags and versions of newer
    executables, and the served definition dates where they differ from the installed ones."""
    _, monitor, tpl_date, pwc_date, downloader = (request.split("|") + [""] * 5)[:5]

    def newer_date(name: str, installed: str) -> str:
        served = read_template(options.root / name)["Main"].get("D", "")
        return served if served and served != installed else "0"

    def size(name: str) -> str:
        path = options.root / name
        return str(path.stat().st_size) if path.is_file() else ""

    fields = (
        "1" if is_newer(options.monitor_version, monitor) else "0",
        options.monitor_version,
        newer_date("tpl.ini", tpl_date),
        newer_date("pwc.ini", pwc_date),
        size("zorbit2.exe"),
        "1" if is_newer(options.downloader_version, downloader) else "0",
        options.downloader_version,
        size("gorlan.exe"),
        "NewVer",
    )
    return "|".join(fields)


def webcam_png(t: int) -> bytes:
    """A small landscape whose sun moves a step every second: each refresh shows a new picture."""
    width, height, horizon = 160, 120, 90
    sun = t % width

    def pixel(x: int, y: int) -> bytes:
        if abs(x - sun) < 5 and abs(y - 25) < 5:
            return b"\xff\xd8\x40"
        if y >= horizon:
            return bytes((60, 130 - (y - horizon), 50))
        return bytes((100 + y, 160 + y // 2, 240))

    raw = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(width)) for y in range(height))

    def chunk(kind: bytes, data: bytes) -> bytes:
        checksum = zlib.crc32(kind + data)
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", checksum)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def html_page(title: str, body: str) -> bytes:
    return (f'<!DOCTYPE html>\n<html lang="cs"><head><meta charset="utf-8">'
            f"<title>{html.escape(title)}</title></head>\n<body>\n<h1>{html.escape(title)}</h1>\n"
            f"{body}\n</body></html>\n").encode("utf-8")


def split_target(target: str) -> tuple[str, str]:
    """Path and raw query of a request target. A request in proxy form names this server's own
    documents, so the server can stand in as the downloader's proxy."""
    if target.lower().startswith("http://"):
        target = "/" + target[len("http://"):].partition("/")[2]
    path, _, query = target.partition("?")
    return squeeze_slashes(unquote(path)), query


def query_text(query: str) -> str:
    # The programs send their texts in code page 1250, raw or percent-encoded.
    return unquote_to_bytes(query.encode("latin-1")).decode(CODE_PAGE, errors="replace")


class DataServer(ThreadingHTTPServer):
    daemon_threads = True  # a held /silent connection must not keep the server from stopping

    def __init__(self, options: argparse.Namespace):
        super().__init__((options.host, options.port), Handler)
        self.options = options

    def now(self) -> int:
        frozen = self.options.frozen_time
        return int(time.time()) if frozen is None else frozen


class Handler(BaseHTTPRequestHandler):
    server: DataServer
    # Headers and body leave in two writes; with Nagle's algorithm the body would wait for the
    # client's delayed acknowledgement of the headers, some 40 ms on loopback.
    disable_nagle_algorithm = True

    def parse_request(self) -> bool:
        # A definition date such as "1. 2. 2005" may reach the version script unencoded; its
        # blanks would split the request line.
        words = self.raw_requestline.split()
        if len(words) > 3:
            self.raw_requestline = b" ".join((words[0], b"%20".join(words[1:-1]), words[-1]))
        return super().parse_request()

    def log_message(self, format: str, *args) -> None:
        if self.server.options.verbose:
            super().log_message(format, *args)

    @property
    def base(self) -> str:
        # The address the client used, so that served links have the length the monitor expects
        # of its own server text.
        host = self.headers.get("Host") or "%s:%d" % self.server.server_address[:2]
        return f"http://{host}/"

    def do_GET(self) -> None:
        path, self.query = split_target(self.path)
        self.params = parse_qs(self.query)
        routes = {
            "/": self.portal,
            "/index.php": self.portal,
            "/soft/newver.php": self.version,
            "/soft/zorbit/mapazorbitu.html": self.map_page,
            "/soft/zorbit/onlinetep.html": self.online_list,
            "/mapa.php": self.map_choice,
            "/silent": self.silent,
            "/close": self.hang_up,
            "/slow": self.slow,
            "/bytes": self.raw_bytes,
        }
        # Fault paths ignore the rest of the path, so that "status/404/" or "silent/" after the
        # server address can stand in a server list as a server that fails every request.
        prefixes = {
            "/status/": self.status,
            "/silent/": lambda _: self.silent(),
            "/close/": lambda _: self.hang_up(),
            "/redirect/": self.redirect,
            "/pocasi/": self.forecast_page,
            "/webcam/": self.webcam,
        }
        stations = dict(thermometers(self.server.options.root))
        try:
            if path in routes:
                routes[path]()
            elif path in stations:
                self.readings(path, stations[path])
            elif prefix := next((p for p in prefixes if path.startswith(p)), None):
                prefixes[prefix](path.removeprefix(prefix))
            else:
                self.static(path)
        except ValueError as error:
            self.send(400, html_page("Chybný požadavek", html.escape(str(error))), HTML_TYPE)
        except ConnectionError:
            self.close_connection = True

    def send(self, status: int, body: bytes, content_type: str, **headers: str) -> None:
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def not_found(self) -> None:
        self.send(404, html_page("Stránka nenalezena", "<p>Tato stránka na serveru není.</p>"),
                  HTML_TYPE)

    def moment(self) -> int:
        return int(self.params["t"][0]) if "t" in self.params else self.server.now()

    def readings(self, path: str, name: str) -> None:
        link = f"{self.base}index.php?zorbit;{Path(path).stem}"
        self.send(200, readings(name, link, self.moment()).encode(CODE_PAGE), TEXT_TYPE)

    def version(self) -> None:
        record = version_record(query_text(self.query), self.server.options)
        self.send(200, record.encode(CODE_PAGE), TEXT_TYPE)

    def portal(self) -> None:
        request = html.escape(query_text(self.query)) or "úvodní stránka"
        body = (f"<p>Portál autora Zorbitu. Požadavek: <b>{request}</b>.</p>\n"
                f'<p><a href="{self.base}soft/zorbit/mapazorbitu.html">Mapa zorbitů</a></p>')
        self.send(200, html_page("Zorbit2", body), HTML_TYPE)

    def map_page(self) -> None:
        items = "\n".join(
            f'<li><a href="{self.base}{MAP_LINK}{index:02d}">{html.escape(name)}</a></li>'
            for index, (_, name) in enumerate(thermometers(self.server.options.root)))
        body = f"<p>Klepnutím na stanici ji zvolíte v Zorbitu.</p>\n<ul>\n{items}\n</ul>"
        self.send(200, html_page("Mapa zorbitů", body), HTML_TYPE)

    def map_choice(self) -> None:
        stations = thermometers(self.server.options.root)
        index = int(self.params.get("zorb", ["-1"])[0])
        name = stations[index][1] if 0 <= index < len(stations) else "neznámý zorbit"
        self.send(200, html_page("Mapa zorbitů", f"<p>Zvolen: {html.escape(name)}</p>"), HTML_TYPE)

    def online_list(self) -> None:
        rows = []
        for source, name in thermometers(self.server.options.root):
            fields = readings(name, "", self.server.now()).split("|")
            rows.append(f"<tr><td>{html.escape(name)}</td><td>{fields[5]} °C</td>"
                        f"<td>{fields[4]}</td><td>{html.escape(source)}</td></tr>")
        heading = "<tr><th>Zorbit</th><th>Teplota</th><th>Oblačnost</th><th>Zdroj</th></tr>"
        body = "<table>\n" + "\n".join([heading, *rows]) + "\n</table>"
        self.send(200, html_page("Online zorbity", body), HTML_TYPE)

    def forecast_page(self, name: str) -> None:
        title = f"Předpověď: {Path(name).stem}"
        outlooks = []
        for _, station in thermometers(self.server.options.root):
            outlook = readings(station, "", self.server.now()).split("|")[8]
            outlooks.append(f"<li>{html.escape(station)}: {html.escape(outlook)}</li>")
        stamp = html.escape(query_text(self.query))
        body = f"<p>Čas v adrese: {stamp}</p>\n<ul>\n" + "\n".join(outlooks) + "\n</ul>"
        self.send(200, html_page(title, body), HTML_TYPE)

    def webcam(self, name: str) -> None:
        stem, suffix = Path(name).stem, Path(name).suffix
        if suffix == ".png":
            self.send(200, webcam_png(self.server.now()), "image/png")
        elif suffix == ".html":
            body = f'<p><img src="{stem}.png?cas={self.server.now()}" alt="{stem}"></p>'
            self.send(200, html_page(f"Webkamera {stem}", body), HTML_TYPE)
        else:
            self.not_found()

    def status(self, rest: str) -> None:
        status = int(rest.partition("/")[0])
        if not 200 <= status <= 599 or status in (204, 304):
            raise ValueError(f"status {status} cannot carry a page")
        self.send(status, html_page(f"Stav {status}", "<p>Simulovaná odpověď serveru.</p>"),
                  HTML_TYPE)

    def redirect(self, rest: str) -> None:
        count, _, target = rest.partition("/")
        remaining = int(count)
        if remaining < 1:
            raise ValueError("a redirect chain needs at least one step")
        location = f"redirect/{remaining - 1}/{target}" if remaining > 1 else target
        location = self.base + location + (f"?{self.query}" if self.query else "")
        self.send(302, html_page("Přesměrováno", f'<p><a href="{location}">dál</a></p>'),
                  HTML_TYPE, Location=location)

    def silent(self) -> None:
        # Hold the connection without a word until the client gives up; the daemon thread ends
        # with the server.
        self.close_connection = True
        while self.connection.recv(4096):
            pass

    def hang_up(self) -> None:
        self.close_connection = True

    def slow(self) -> None:
        size = int(self.params.get("bytes", ["0"])[0])
        delay = float(self.params.get("delay", ["0"])[0])
        piece = int(self.params.get("chunk", ["1024"])[0])
        if size < 0 or piece < 1:
            raise ValueError("bytes must not be negative and chunk must be positive")
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        for start in range(0, size, piece):
            time.sleep(delay)
            self.wfile.write(b"x" * min(piece, size - start))

    def raw_bytes(self) -> None:
        self.send(200, bytes.fromhex(self.params.get("hex", [""])[0]), "text/plain")

    def static(self, path: str) -> None:
        root = self.server.options.root.resolve()
        file = (root / path.lstrip("/")).resolve()
        if not file.is_file() or not file.is_relative_to(root):
            self.not_found()
        elif file.suffix == ".ini":
            self.send(200, render_ini(file, self.base), TEXT_TYPE)
        elif file.suffix == ".php":
            self.send(200, file.read_bytes(), "text/html")
        else:
            kind = mimetypes.guess_type(file.name)[0] or "application/octet-stream"
            self.send(200, file.read_bytes(), kind)


def parse_options(argv: list[str] | None) -> argparse.Namespace:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=DEFAULT_PORT, help="0 picks a free port")
    parser.add_argument("--root", type=Path, default=DEFAULT_ROOT, help="the site folder")
    parser.add_argument("--frozen-time", type=int, metavar="EPOCH",
                        help="serve every reading, page and picture as of this moment")
    parser.add_argument("--monitor-version", default="1.0.1.0",
                        help="monitor version on the server; above the client's it is offered")
    parser.add_argument("--downloader-version", default="1.1.1.0",
                        help="downloader version on the server; above the client's it is offered")
    parser.add_argument("--verbose", action="store_true", help="log every request to stderr")
    return parser.parse_args(argv)


def main(argv: list[str] | None = None) -> None:
    server = DataServer(parse_options(argv))
    for number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(number, lambda *_: sys.exit(0))
    host, port = server.server_address[:2]
    print(f"listening on http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
