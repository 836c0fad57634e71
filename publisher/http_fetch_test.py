"""One request to an upstream against the fake: its whole time bounded however the upstream holds
it, its answer's size bounded however the body is framed, and each refusal said."""

from __future__ import annotations

import time

import pytest

from publisher.fake_chmi import FakeChmi
from publisher.fake_upstream import CHUNKED, LENGTH, METAR, UNANNOUNCED, FakeUpstream
from publisher.http_fetch import (Changed, Limits, NotFound, UpstreamError, Validators, fetch,
                                  fetch_if_changed)

LIMITS = Limits(timeout=0.5, max_size=1000)


@pytest.fixture
def upstream():
    with FakeUpstream() as fake:
        fake.reports["LKPR"] = ["LKPR 171030Z 24008KT CAVOK 05/01 Q1021"]
        yield fake


def metar(upstream: FakeUpstream) -> str:
    return upstream.metar_url + "?ids=LKPR"


# A byte comes well within each socket read's time-out, so only a bound on the whole request
# ends these; a redirect's every hop is quick too, and the hops must share the one bound.
@pytest.mark.parametrize("faults, drip_every", [({"silent"}, 0), ({"dripping"}, 0.05),
                                                ({"dripping", "redirecting"}, 0.002)],
                         ids=["silent", "dripping", "redirecting"])
def test_a_request_ends_at_its_time_however_the_upstream_holds_it(upstream, faults, drip_every):
    for fault in faults:
        getattr(upstream, fault).add(METAR)
    upstream.drip_every = drip_every

    with pytest.raises(UpstreamError, match="bez odpovědi do 0.5 s") as raised:
        fetch(metar(upstream), LIMITS)
    assert str(raised.value).startswith(metar(upstream) + ": ")


def test_a_request_is_not_sent_once_the_gathering_is_over(upstream):
    with pytest.raises(UpstreamError, match="vypršel"):
        fetch(metar(upstream), Limits(timeout=5, max_size=1000, until=time.monotonic()))
    assert upstream.requests == []


@pytest.mark.parametrize("framing, size, refusal", [
    (LENGTH, 1000, None), (LENGTH, 1001, "ohlašuje 1001 bajtů, povoleno je nejvýš 1000"),
    (CHUNKED, 1000, None), (CHUNKED, 1001, "delší než povolených 1000 bajtů"),
    (UNANNOUNCED, 1000, None), (UNANNOUNCED, 1001, "delší než povolených 1000 bajtů"),
])
def test_an_answer_is_read_up_to_its_size_however_it_is_framed(upstream, framing, size, refusal):
    upstream.huge.add(METAR)
    upstream.huge_framing, upstream.huge_size = framing, size

    if refusal is None:
        assert len(fetch(metar(upstream), LIMITS)) == size
        return
    with pytest.raises(UpstreamError, match=refusal) as raised:
        fetch(metar(upstream), LIMITS)
    assert str(raised.value).startswith(metar(upstream) + ": ")


# A redirect's page and an error page are read by the library or for the log, never for the
# data, and are bounded all the same.
@pytest.mark.parametrize("faults, refusal", [
    ({"huge"}, "delší než povolených 4194304 bajtů"), ({"huge", "failing"}, "HTTP 500"),
    ({"huge", "redirecting"}, "delší než povolených 4194304 bajtů")],
    ids=["answer", "error page", "redirect page"])
def test_a_huge_chunked_answer_is_refused_without_being_read_whole(upstream, faults, refusal):
    for fault in faults:
        getattr(upstream, fault).add(METAR)
    upstream.huge_framing = CHUNKED

    with pytest.raises(UpstreamError, match=refusal):
        fetch(metar(upstream), Limits(timeout=30, max_size=4 * 1024 * 1024))
    assert upstream.huge_sent < upstream.huge_size / 4


FILE = "data/10m-0-20000-0-11520-20261011.json"


@pytest.fixture
def chmi():
    with FakeChmi() as fake:
        fake.put(FILE, {"data": {"data": {"header": "STATION", "values": [["0-20000-0-11520"]]}}})
        yield fake


def test_a_conditional_request_downloads_a_file_only_when_it_changed(chmi):
    url, written = chmi.now_url + FILE, (chmi.folder / FILE).read_bytes()

    first = fetch_if_changed(url, LIMITS, Validators())
    unchanged = fetch_if_changed(url, LIMITS, first.validators)
    chmi.put(FILE, b'{"data": {}}')
    changed = fetch_if_changed(url, LIMITS, first.validators)

    assert first.body == written and first.validators.etag and first.validators.last_modified
    assert unchanged == Changed(None, first.validators)
    assert changed.body == b'{"data": {}}' and changed.validators != first.validators
    assert [(r.if_none_match, r.status, r.sent) for r in chmi.requests] == [
        ("", 200, len(first.body)), (first.validators.etag, 304, 0),
        (first.validators.etag, 200, len(changed.body))]


@pytest.mark.parametrize("fault, refusal, kind", [
    ("missing", "HTTP 404", NotFound), ("failing", "HTTP 500", UpstreamError),
    ("silent", "bez odpovědi do 0.5 s", UpstreamError)])
def test_a_conditional_request_fails_as_a_plain_one(chmi, fault, refusal, kind):
    getattr(chmi, fault).add(FILE)

    with pytest.raises(kind, match=refusal) as raised:
        fetch_if_changed(chmi.now_url + FILE, LIMITS, Validators("\"1-2\"", ""))
    assert fault == "missing" or not isinstance(raised.value, NotFound)
