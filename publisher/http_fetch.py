"""One GET of an upstream's address, every failure told as one UpstreamError for the run's log."""

from __future__ import annotations

import http.client
import urllib.error
import urllib.parse
import urllib.request

# The upstreams ask their clients to say who they are, so that they can tell them apart.
USER_AGENT = "Zorbit2-publisher/1.0 (the data server of the Zorbit2 weather monitor)"
_EXCERPT = 120  # characters of an error page worth keeping in the log


class UpstreamError(Exception):
    """An upstream gave nothing usable; the message names the address and the reason."""


def with_query(address: str, parameters: dict[str, str]) -> str:
    """The address with the parameters appended. Commas stay as they are: the upstreams take
    lists as comma-separated values and document them that way."""
    separator = "&" if "?" in address else "?"
    return address + separator + urllib.parse.urlencode(parameters, safe=",/")


def excerpt(body: bytes) -> str:
    """The start of an answer, printable, so that a log line shows what came instead of data."""
    text = body[:_EXCERPT].decode("utf-8", errors="replace")
    return "".join(c if c.isprintable() else " " for c in text).strip()


def _reason(error: BaseException, timeout: float) -> str:
    if isinstance(error, urllib.error.URLError) and isinstance(error.reason, BaseException):
        error = error.reason
    if isinstance(error, TimeoutError):
        return f"bez odpovědi do {timeout:g} s"
    if isinstance(error, ConnectionRefusedError):
        return "spojení odmítnuto"
    if isinstance(error, http.client.IncompleteRead):
        return "odpověď useknuta"
    return f"spojení selhalo ({error})"


def fetch(url: str, timeout: float = 20.0) -> bytes:
    """The body of a 2xx answer to one GET (redirects followed). No retry: a source is asked
    once a run, and the next run comes soon."""
    request = urllib.request.Request(url, headers={"User-Agent": USER_AGENT})
    try:
        with urllib.request.urlopen(request, timeout=timeout) as answer:
            return answer.read()
    except urllib.error.HTTPError as error:
        try:
            page = excerpt(error.read())
        except (OSError, http.client.HTTPException):
            page = ""
        raise UpstreamError(f"{url}: HTTP {error.code} {error.reason}"
                            + (f" „{page}“" if page else "")) from None
    except ValueError as error:  # no scheme or host the library can use
        raise UpstreamError(f"{url}: neplatná adresa ({error})") from None
    except (OSError, http.client.HTTPException) as error:
        raise UpstreamError(f"{url}: {_reason(error, timeout)}") from None
