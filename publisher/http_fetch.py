"""One GET of an upstream's address, bounded in time and size, every failure told as one
UpstreamError for the run's log; or a conditional GET that downloads a file only when it
changed."""

from __future__ import annotations

import functools
import http.client
import io
import math
import re
import socket
import time
import urllib.error
import urllib.parse
import urllib.request
from dataclasses import dataclass
from email.message import Message

# The upstreams ask their clients to say who they are, so that they can tell them apart.
USER_AGENT = "Zorbit2-publisher/1.0 (the data server of the Zorbit2 weather monitor)"
_EXCERPT = 120  # characters of an error page worth keeping in the log
# Besides the body, a connection brings a status line and headers; and urllib reads a redirect's
# page whole by itself, so only a count on the connection bounds that page.
_HEADERS_ROOM = 64 * 1024
# An ETag or a date is a few dozen characters; a longer one, or one with control characters,
# is not sent back.
_VALIDATOR_LENGTH = 200
_PRINTABLE = re.compile(r"[ -~]*")


class UpstreamError(Exception):
    """An upstream gave nothing usable; the message names the address and the reason."""


class NotFound(UpstreamError):
    """The upstream has no such file (404): for a file that appears during the day, not yet."""


@dataclass(frozen=True)
class Limits:
    """What one request may take: `timeout` seconds in all (connecting, the headers and the
    body, each redirect's hop too), an answer of at most `max_size` bytes, and no time past
    `until`, the moment (time.monotonic()) the whole gathering ends."""
    timeout: float
    max_size: int
    until: float = math.inf


class _TooLarge(OSError):
    """More came than an answer may have; `announced` when Content-Length said so first."""

    def __init__(self, announced: int | None = None):
        super().__init__("answer too large")
        self.announced = announced


@dataclass(frozen=True)
class _Bounds:
    end: float  # time.monotonic() when the request is over, whatever hop it is at
    most: int  # bytes one connection may bring, headers included

    def left(self) -> float:
        left = self.end - time.monotonic()
        if left <= 0:
            raise TimeoutError("the request's time is up")
        return left


class _BoundedReads(io.RawIOBase):
    """A connection's bytes, each read given only the time the request has left: a socket's own
    time-out bounds one read, so an upstream that drips a byte at a time would hold a run for
    as long as it likes."""

    def __init__(self, sock: socket.socket, raw: io.RawIOBase, bounds: _Bounds):
        super().__init__()
        self._sock, self._raw, self._bounds, self._count = sock, raw, bounds, 0

    def readable(self) -> bool:
        return True

    def readinto(self, buffer) -> int:
        if self._count > self._bounds.most:
            raise _TooLarge()
        self._sock.settimeout(self._bounds.left())
        # One byte past the bound tells an answer that ends there from one that goes on.
        count = self._raw.readinto(memoryview(buffer)[:self._bounds.most + 1 - self._count])
        self._count += count
        if self._count > self._bounds.most:
            raise _TooLarge()
        return count

    def close(self) -> None:
        self._raw.close()  # the connection's socket is freed once its last file is closed
        super().close()


class _Answer(http.client.HTTPResponse):
    """An answer read only through the bounded reads."""

    def __init__(self, sock: socket.socket, *args, bounds: _Bounds, **kwargs):
        super().__init__(sock, *args, **kwargs)
        self.fp = io.BufferedReader(_BoundedReads(sock, self.fp.detach(), bounds))


class _Bounded:
    """Keeps an http.client connection to the request's bounds: it connects, a redirect's next
    hop too, in the time left, and reads every answer, a proxy's included, bounded."""

    def __init__(self, host: str, *, bounds: _Bounds, **options) -> None:
        super().__init__(host, **options)  # type: ignore[call-arg]
        self._bounds = bounds
        self.response_class = functools.partial(_Answer, bounds=bounds)

    def connect(self) -> None:
        # The socket keeps this time-out for sending and for a TLS handshake, each in all.
        self.timeout = self._bounds.left()
        super().connect()  # type: ignore[misc]


class _Connection(_Bounded, http.client.HTTPConnection):
    pass


class _SecureConnection(_Bounded, http.client.HTTPSConnection):
    pass


class _BoundedHandler(urllib.request.AbstractHTTPHandler):
    def __init__(self, bounds: _Bounds):
        super().__init__()
        self._bounds = bounds

    def http_open(self, request: urllib.request.Request) -> http.client.HTTPResponse:
        return self.do_open(functools.partial(_Connection, bounds=self._bounds), request)

    def https_open(self, request: urllib.request.Request) -> http.client.HTTPResponse:
        return self.do_open(functools.partial(_SecureConnection, bounds=self._bounds), request)

    http_request = https_request = urllib.request.AbstractHTTPHandler.do_request_


class _NotModified(urllib.request.BaseHandler):
    """Lets a 304 through as an answer: to a conditional request it is the news that nothing
    changed, not a failure."""

    def http_error_304(self, request, answer, code, message, headers):
        return answer


def _opener(bounds: _Bounds, *extra: urllib.request.BaseHandler) -> urllib.request.OpenerDirector:
    """http and https through the bounded connections, and nothing else: a redirect to ftp: or
    file: is refused rather than followed outside the bounds."""
    opener = urllib.request.OpenerDirector()
    for handler in (*extra, urllib.request.ProxyHandler(), _BoundedHandler(bounds),
                    urllib.request.HTTPDefaultErrorHandler(),
                    urllib.request.HTTPRedirectHandler(), urllib.request.HTTPErrorProcessor(),
                    urllib.request.UnknownHandler()):
        opener.add_handler(handler)
    return opener


def with_query(address: str, parameters: dict[str, str]) -> str:
    """The address with the parameters appended. Commas stay as they are: the upstreams take
    lists as comma-separated values and document them that way."""
    separator = "&" if "?" in address else "?"
    return address + separator + urllib.parse.urlencode(parameters, safe=",/")


def excerpt(body: bytes) -> str:
    """The start of an answer, printable, so that a log line shows what came instead of data."""
    text = body[:_EXCERPT].decode("utf-8", errors="replace")
    return "".join(c if c.isprintable() else " " for c in text).strip()


def _reason(error: BaseException, waited: str, limits: Limits) -> str:
    if isinstance(error, urllib.error.URLError) and isinstance(error.reason, BaseException):
        error = error.reason
    if isinstance(error, _TooLarge) and error.announced is not None:
        return f"odpověď ohlašuje {error.announced} bajtů, povoleno je nejvýš {limits.max_size}"
    if isinstance(error, _TooLarge):
        return f"odpověď je delší než povolených {limits.max_size} bajtů"
    if isinstance(error, TimeoutError):
        return f"bez odpovědi {waited}"
    if isinstance(error, ConnectionRefusedError):
        return "spojení odmítnuto"
    if isinstance(error, http.client.IncompleteRead):
        return "odpověď useknuta"
    return f"spojení selhalo ({error})"


def _body(answer: http.client.HTTPResponse, max_size: int) -> bytes:
    if answer.length is not None:  # announced, so a longer one is refused unread
        if answer.length > max_size:
            raise _TooLarge(answer.length)
        return answer.read()
    body = answer.read(max_size + 1)  # chunked, or until the upstream closes
    if len(body) > max_size:
        raise _TooLarge()
    return body


def _error_page(error: urllib.error.HTTPError) -> str:
    try:
        page = excerpt(error.read(4 * _EXCERPT))  # UTF-8 takes up to four bytes a character
    except (OSError, http.client.HTTPException):
        return ""
    return f" „{page}“" if page else ""


def _get(url: str, limits: Limits, headers: dict[str, str],
         *extra: urllib.request.BaseHandler) -> tuple[int, bytes, Message]:
    started = time.monotonic()
    bounds = _Bounds(min(started + limits.timeout, limits.until), limits.max_size + _HEADERS_ROOM)
    if bounds.end <= started:
        raise UpstreamError(f"{url}: neodesláno, čas na sběr dat už vypršel")
    request = urllib.request.Request(url, headers={"User-Agent": USER_AGENT, **headers})
    try:
        with _opener(bounds, *extra).open(request) as answer:
            return answer.status, _body(answer, limits.max_size), answer.headers
    except urllib.error.HTTPError as error:
        failure = NotFound if error.code == 404 else UpstreamError
        raise failure(f"{url}: HTTP {error.code} {error.reason}{_error_page(error)}") from None
    except ValueError as error:  # no scheme or host the library can use
        raise UpstreamError(f"{url}: neplatná adresa ({error})") from None
    except (OSError, http.client.HTTPException) as error:
        seconds = f"{round(bounds.end - started, 1):g} s"
        waited = f"do {seconds}" if bounds.end < limits.until else f"do konce sběru dat ({seconds})"
        raise UpstreamError(f"{url}: {_reason(error, waited, limits)}") from None


def fetch(url: str, limits: Limits) -> bytes:
    """The body of a 2xx answer to one GET (redirects followed, all in the one time). No retry:
    a source is asked once a run, and the next run comes soon."""
    return _get(url, limits, {})[1]


@dataclass(frozen=True)
class Validators:
    """What the upstream said identifies the version of a file it gave: ETag, Last-Modified."""
    etag: str = ""
    last_modified: str = ""

    @staticmethod
    def of(headers: Message) -> Validators:
        """The answer's validators, each dropped unless it can go back as a header as it came:
        they are the upstream's text, sent again on every later request."""
        def clean(name: str) -> str:
            value = headers.get(name, "")
            return value if len(value) <= _VALIDATOR_LENGTH and _PRINTABLE.fullmatch(value) else ""

        return Validators(clean("ETag"), clean("Last-Modified"))

    def conditions(self) -> dict[str, str]:
        return {name: value for name, value in (("If-None-Match", self.etag),
                                                ("If-Modified-Since", self.last_modified)) if value}


@dataclass(frozen=True)
class Changed:
    body: bytes | None  # None: the file is the one the validators name
    validators: Validators


def fetch_if_changed(url: str, limits: Limits, known: Validators) -> Changed:
    """A conditional GET, in fetch's bounds: the file's body and validators, or no body when it
    has not changed since the version `known` names (304, and so next to nothing downloaded)."""
    status, body, headers = _get(url, limits, known.conditions(), _NotModified())
    if status != 304:
        return Changed(body, Validators.of(headers))
    if not known.conditions():
        raise UpstreamError(f"{url}: HTTP 304 na dotaz bez podmínky")
    return Changed(None, known)
