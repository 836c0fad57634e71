#!/usr/bin/env python3
"""Sample data server for Zorbit2 and Gorlan: the publisher's readings, pages and version answer
made from its synthetic weather at the moment asked for, served on a loopback port, plus fault
paths for the downloader's system tests."""

from __future__ import annotations

import argparse
import configparser
import html
import mimetypes
import re
import signal
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import parse_qs, unquote, unquote_to_bytes

from publisher import graph, pages, readings, versions
from publisher.model import Station
from publisher.pages import StationView, html_page
from publisher.readings import CODE_PAGE
from publisher.render import STATIC
from publisher.sources import forecast, synthetic
from publisher.versions import TEXT_TYPE
from tools.png.writer import png

DEFAULT_PORT = 8765
DEFAULT_ROOT = Path(__file__).resolve().parent / "site"
BASE_PLACEHOLDER = "{BASE}"
HTML_TYPE = "text/html; charset=utf-8"
DOWNLOADS = ("zorbit2.exe", "gorlan.exe", "kelmar.exe")


def render_ini(template: Path, base: str) -> bytes:
    """A definition file as the programs read it: {BASE} filled in, CRLF, code page 1250."""
    text = template.read_text(encoding="utf-8").replace(BASE_PLACEHOLDER, base)
    return "".join(line + "\r\n" for line in text.splitlines()).encode(CODE_PAGE)


def read_template(template: Path) -> configparser.ConfigParser:
    parser = configparser.ConfigParser(interpolation=None)
    parser.read(template, encoding="utf-8")
    return parser


def thermometers(root: Path) -> list[Station]:
    """The thermometers in tpl.ini order; complete addresses on this server count by their
    path."""
    main = read_template(root / "tpl.ini")["Main"]
    found = []
    while name := main.get(f"{len(found) + 1}N"):
        source = main.get(f"{len(found) + 1}C", "").replace(BASE_PLACEHOLDER, "/")
        found.append(Station(name, icao="", path=squeeze_slashes(source), latitude=0,
                             longitude=0))
    return found


def record_fields(station: Station, base: str, t: int) -> list[str]:
    """The readings record a publishing run at moment t would have written for the station."""
    sentence = forecast.sentence(synthetic.forecast(station.name, t))
    return readings.fields(station, synthetic.observation(station.name, t), sentence,
                           base + pages.station_page_path(station), t)


def station_view(station: Station, base: str, t: int) -> StationView:
    """What the pages of a run at moment t would show of the station: its record, a day of
    temperatures a minute apart and tomorrow's forecast."""
    history = [(moment, synthetic.temperature(station.name, moment))
               for moment in range(t - graph.HOURS * 3600 + 60, t + 1, 60)]
    fields = record_fields(station, base, t)
    return StationView(station=station, history=history, record_fields=fields,
                       forecast_sentence=fields[pages.FORECAST])


def squeeze_slashes(path: str) -> str:
    # The monitor joins a server address ending in "/" with a path starting with "/". The
    # downloader's HTTP library sends a backslash in a path as "/", so a source path written
    # with one in tpl.ini is asked for with a slash.
    return re.sub(r"[/\\]+", "/", path)


def portal_page(base: str, request: str) -> bytes:
    """The maker's portal, which links back to the address it was asked by: a test that reaches
    it through the downloader tells from that which host the downloader asked for."""
    body = (f"<p>Portál autorů Zorbitu. Požadavek: <b>{html.escape(request)}</b>.</p>\n"
            f'<p><a href="{base}?software;zorbit2">Zorbit2</a> · '
            f'<a href="{base}{pages.MENU_FOLDER}mapazorbitu.html">Mapa zorbitů</a></p>')
    return html_page("Portál Zorbit", body)


def announcement(options: argparse.Namespace) -> versions.Announcement:
    """What the server offers: its versions, the served executables' sizes and the served
    definition files' dates."""
    def size(name: str) -> int | None:
        path = options.root / name
        return path.stat().st_size if path.is_file() else None

    def date(name: str) -> str:
        return read_template(options.root / name)["Main"].get("D", "")

    release = versions.Release(options.monitor_version, size("zorbit2.exe"),
                               options.downloader_version, size("gorlan.exe"))
    return versions.Announcement(release, date("tpl.ini"), date("pwc.ini"))


def webcam_png(t: int) -> bytes:
    """A small landscape whose sun moves a step every second: each refresh shows a new picture."""
    width, height, horizon = 160, 120, 90
    sun = t % width

    def pixel(x: int, y: int) -> tuple[int, int, int]:
        if abs(x - sun) < 5 and abs(y - 25) < 5:
            return (255, 216, 64)
        if y >= horizon:
            return (60, 130 - (y - horizon), 50)
        return (100 + y, 160 + y // 2, 240)

    return png([[pixel(x, y) for x in range(width)] for y in range(height)])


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
    stations: list[Station]  # the thermometers of tpl.ini as this request finds them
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
        self.stations = thermometers(self.server.options.root)
        now = self.server.now()
        views = lambda: [station_view(s, self.base, now) for s in self.stations]  # noqa: E731
        menu = "/" + pages.MENU_FOLDER
        pages_of_stations = {
            f"{menu}mapazorbitu.html": lambda: pages.map_page(views()),
            f"{menu}onlinetep.html": lambda: pages.online_list(views()),
            f"{menu}grafteplot.html": lambda: pages.graph_page(views(), graph.right_edge(now)),
            f"{menu}t_rekordy.php": lambda: pages.records(views(), now),
            f"{menu}t_predpoved.php": lambda: pages.forecast(views()),
            "/mapa.php": pages.map_choice,
        }
        own_pages = {"/" + pages.station_page_path(s): s for s in self.stations}
        graphs = {"/" + pages.graph_path(s): s for s in self.stations}
        routes = {
            "/": self.portal,
            "/index.php": self.portal,
            versions.ANSWER_PATH: self.version,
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
        sources = {station.path: station for station in self.stations}
        try:
            if path in pages_of_stations:
                self.send(200, pages_of_stations[path](), HTML_TYPE)
            elif path in own_pages:
                self.send(200, pages.station(station_view(own_pages[path], self.base, now)),
                          HTML_TYPE)
            elif path in graphs:
                history = station_view(graphs[path], self.base, now).history
                self.send(200, graph.temperature_graph(history, graph.right_edge(now)),
                          "image/png")
            elif path in routes:
                routes[path]()
            elif path in sources:
                self.readings(sources[path])
            elif prefix := next((p for p in prefixes if path.startswith(p)), None):
                prefixes[prefix](path.removeprefix(prefix))
            else:
                self.static(path)
        except ValueError as error:
            self.send(400, html_page("Chybný požadavek", html.escape(str(error))), HTML_TYPE)
        except ConnectionError:
            self.close_connection = True

    def send(self, status: int, body: bytes, content_type: str, rate: int | None = None,
             **headers: str) -> None:
        """Sends the whole body at once, or at `rate` bytes a second in tenths of it."""
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()
        if not rate:
            self.wfile.write(body)
            return
        piece = max(rate // 10, 1)
        for start in range(0, len(body), piece):
            if start:
                time.sleep(0.1)
            self.wfile.write(body[start:start + piece])

    def not_found(self) -> None:
        self.send(404, html_page("Stránka nenalezena", "<p>Tato stránka na serveru není.</p>"),
                  HTML_TYPE)

    def moment(self) -> int:
        return int(self.params["t"][0]) if "t" in self.params else self.server.now()

    def readings(self, station: Station) -> None:
        fields = record_fields(station, self.base, self.moment())
        self.send(200, readings.record(fields), TEXT_TYPE)

    def version(self) -> None:
        record = versions.answer_to_query(self.query, announcement(self.server.options))
        self.send(200, record.encode(CODE_PAGE), TEXT_TYPE)

    def portal(self) -> None:
        """The maker's portal: the program's home and catalogue pages, and a plain page for
        anything else."""
        request = query_text(self.query)
        section, _, item = request.partition(";")
        if section in ("software", "programy") and item == "zorbit2":
            options = self.server.options
            downloads = {name: (options.root / name).stat().st_size for name in DOWNLOADS
                         if (options.root / name).is_file()}
            page = pages.program(options.monitor_version, options.downloader_version, downloads)
        else:
            page = portal_page(self.base, request or "úvodní stránka")
        self.send(200, page, HTML_TYPE)

    def forecast_page(self, name: str) -> None:
        now = self.server.now()
        page = pages.forecast([station_view(s, self.base, now) for s in self.stations])
        self.send(200, page, HTML_TYPE)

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
        # The site's own files first, then the pages the publisher ships as they are.
        for root in (self.server.options.root.resolve(), STATIC):
            file = (root / path.lstrip("/")).resolve()
            if file.is_file() and file.is_relative_to(root):
                break
        else:
            self.not_found()
            return
        if file.suffix == ".ini":
            self.send(200, render_ini(file, self.base), TEXT_TYPE)
        elif file.suffix in (".html", ".php"):
            self.send(200, file.read_bytes(), HTML_TYPE)  # the site's pages are all UTF-8
        else:
            kind = mimetypes.guess_type(file.name)[0] or "application/octet-stream"
            self.send(200, file.read_bytes(), kind, rate=self.server.options.download_rate)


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
    parser.add_argument("--download-rate", type=int, metavar="BYTES",
                        help="send downloadable files (not pages or .ini) at this many bytes a "
                             "second, so that a client's progress can be watched")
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
