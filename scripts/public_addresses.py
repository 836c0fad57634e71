"""Whether a web address can serve the public: what a release for everyone may point its
downloads, its maker's pages and its data servers at. The settings' defaults point at loopback
for the tests and the demo; a user's monitor would find nothing there, or whatever runs on that
user's own machine or network.

Refused: anything but https (a download over plain http can be changed on its way), an address
that is not global (loopback, private, link-local, unspecified, shared, reserved, multicast,
also written as IPv4 inside IPv6 or in the short and numeric forms Windows still reads, such as
127.1 or 2130706433), and the names that never reach the public: localhost and *.localhost, a
name without a dot (resolved, if at all, by the local network's search domains) and the
special-use domains local, internal, home.arpa, test, invalid and example."""

from __future__ import annotations

import ipaddress
import re
import socket
from urllib.parse import urlsplit

LOCAL_DOMAINS = ("localhost", "local", "internal", "home.arpa", "test", "invalid", "example")
# A host whose last label is a number is an IPv4 address, however it is written.
_NUMERIC_LABEL = re.compile(r"(0x[0-9a-f]*|[0-9]+)", re.IGNORECASE)


def _address_refusal(address: ipaddress.IPv4Address | ipaddress.IPv6Address) -> str | None:
    if isinstance(address, ipaddress.IPv6Address) and address.ipv4_mapped:
        address = address.ipv4_mapped
    for why, matches in (("a loopback address", address.is_loopback),
                         ("an unspecified address", address.is_unspecified),
                         ("a link-local address", address.is_link_local),
                         ("a multicast address", address.is_multicast),
                         ("a private address", address.is_private)):
        if matches:
            return why
    return None if address.is_global else "not a global address"


def _ip_literal(host: str) -> ipaddress.IPv4Address | ipaddress.IPv6Address | None:
    try:
        return ipaddress.ip_address(host)
    except ValueError:
        pass
    if _NUMERIC_LABEL.fullmatch(host.rsplit(".", 1)[-1]):
        try:
            return ipaddress.IPv4Address(socket.inet_aton(host))
        except OSError:
            raise ValueError(host) from None
    return None


def refusal(url: str) -> str | None:
    """Why the address cannot serve the public, or None when it can."""
    parts = urlsplit(url)
    if parts.scheme.lower() != "https":
        return "not https"
    host = (parts.hostname or "").rstrip(".")
    if not host:
        return "no host"
    try:
        address = _ip_literal(host)
    except ValueError:
        return "not a valid address"
    if address is not None:
        return _address_refusal(address)
    if "." not in host:
        return "a name without a dot"
    for domain in LOCAL_DOMAINS:
        if host == domain or host.endswith("." + domain):
            return f"a name under .{domain}, which the public cannot reach"
    return None
