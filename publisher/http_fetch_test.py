"""One request to an upstream against the fake: its whole time bounded however the upstream holds
it, its answer's size bounded however the body is framed, and each refusal said."""

from __future__ import annotations

import time

import pytest

from publisher.fake_upstream import CHUNKED, LENGTH, METAR, UNANNOUNCED, FakeUpstream
from publisher.http_fetch import Limits, UpstreamError, fetch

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
