"""The version answer in Python and the version patterns nginx answers with; nginx_test.py asks a
real nginx the same requests."""

from __future__ import annotations

import itertools
import re
import struct
from urllib.parse import quote, unquote

import pytest

from harness.build import INSTALLATION, NEXT_RELEASE
from publisher.versions import (Announcement, Release, answer, answer_to_query, at_least_pattern,
                                is_newer, nginx_maps, program_version)

ANNOUNCEMENT = Announcement(Release("1.0.1.0", 546304, "1.1.1.0", 312320),
                            tpl_date="16.12.2026", pwc_date="14. 12. 2026")
CURRENT = "Zorbit2|1.0.1.0|16.12.2026|14. 12. 2026|1.1.1.0"
UP_TO_DATE = "0|1.0.1.0|0|0|546304|0|1.1.1.0|312320|NewVer"
ALL_NEW = "1|1.0.1.0|16.12.2026|14. 12. 2026|546304|1|1.1.1.0|312320|NewVer"
# More digits than Python's int() reads.
LONG_PART = "9" * 4400

# (request, answer) under ANNOUNCEMENT. A request is the query before its blanks and its code page
# 1250 letters are escaped; an escape it holds is sent as it is.
ANSWERS = [
    (CURRENT, UP_TO_DATE),
    ("Zorbit2|1.0.0.9|16.12.2026|14. 12. 2026|1.1.1.0",
     "1|1.0.1.0|0|0|546304|0|1.1.1.0|312320|NewVer"),
    ("Zorbit2|1.0.10.0|16.12.2026|14. 12. 2026|1.1.1.0", UP_TO_DATE),
    ("Zorbit2|01.00.1|16.12.2026|14. 12. 2026|1.1.1", UP_TO_DATE),
    ("Zorbit2|1.0.1.0|16.12.2026|14. 12. 2026|1.1.0.99",
     "0|1.0.1.0|0|0|546304|1|1.1.1.0|312320|NewVer"),
    ("Zorbit2|1.0.1.0|15.12.2026|14. 12. 2026|1.1.1.0",
     "0|1.0.1.0|16.12.2026|0|546304|0|1.1.1.0|312320|NewVer"),
    # A dot of the published date is no wildcard, and a date ends with its field.
    ("Zorbit2|1.0.1.0|16x12x2026|14. 12. 2026|1.1.1.0",
     "0|1.0.1.0|16.12.2026|0|546304|0|1.1.1.0|312320|NewVer"),
    ("Zorbit2|1.0.1.0|16.12.20261|14. 12. 2026|1.1.1.0",
     "0|1.0.1.0|16.12.2026|0|546304|0|1.1.1.0|312320|NewVer"),
    ("Zorbit2|1.0.1.0|16.12.2026|14.12.2026|1.1.1.0",
     "0|1.0.1.0|0|14. 12. 2026|546304|0|1.1.1.0|312320|NewVer"),
    ("Zorbit2|1.0.1.0|16.12.2026|14. 12. 2026|1.1.1.0|what follows", UP_TO_DATE),
    ("Zorbit2|1.0.1.0b|16.12.2026|14. 12. 2026|", "1|1.0.1.0|0|0|546304|1|1.1.1.0|312320|NewVer"),
    ("Zorbit2|1.0.1.0.0|16.12.2026", "1|1.0.1.0|0|14. 12. 2026|546304|1|1.1.1.0|312320|NewVer"),
    ("Zorbit2|1.0.1.0", "0|1.0.1.0|16.12.2026|14. 12. 2026|546304|1|1.1.1.0|312320|NewVer"),
    ("nesmysl", ALL_NEW),
    ("", ALL_NEW),
    # An escaped character counts as the character.
    ("Zorbit2|1.0.1.0|%31%36.12%2e2026|14.%2012%2E%202026|1.1.1.0", UP_TO_DATE),
    ("Zorbit2|1.0.%32.0|16.12.2026|14. 12. 2026|1%2E1%2e%31.%30", UP_TO_DATE),
    ("Zorbit2|1.0.%30.%39|16.12.2026|14. 12. 2026|1.1.1.0",
     "1|1.0.1.0|0|0|546304|0|1.1.1.0|312320|NewVer"),
    ("Zorbit2|1.0.%2531.0|16.12.2026|14. 12. 2026|1.1.1.0",
     "1|1.0.1.0|0|0|546304|0|1.1.1.0|312320|NewVer"),
    # A part counts by its digits, however many.
    (f"Zorbit2|1.0.0.{LONG_PART}|16.12.2026|14. 12. 2026|1.1.1.0",
     "1|1.0.1.0|0|0|546304|0|1.1.1.0|312320|NewVer"),
    (f"Zorbit2|1.0.1.0|16.12.2026|14. 12. 2026|1.1.{LONG_PART}", UP_TO_DATE),
    (f"Zorbit2|1.0.1.0|16.12.2026|14. 12. 2026|{'0' * 4400}1.1.1.0", UP_TO_DATE),
]


def sent_forms(request: str) -> list[str]:
    """The raw queries clients send for `request`: the monitor sends "|" raw, other clients
    "%7C" or "%7c"; a blank is escaped as "%20" or as "+"."""
    encoded = quote(request, safe="|%", encoding="cp1250")
    return [encoded.replace("|", separator).replace("%20", blank)
            for separator in ("|", "%7C", "%7c") for blank in ("%20", "+")]


@pytest.mark.parametrize("request_text, expected", ANSWERS)
def test_answer_tells_what_the_monitor_lacks(request_text, expected):
    for query in sent_forms(request_text):
        assert answer_to_query(query, ANNOUNCEMENT) == expected, query


def test_answer_without_published_programs_or_dates_leaves_their_fields_empty_or_zero():
    bare = Announcement(Release("1.0.2.0", None, "1.1.1.0", None), tpl_date="", pwc_date="")
    assert answer("Zorbit2|1.0.1.0|16.12.2026||1.1.1.0", bare) == "1|1.0.2.0|0|0||0|1.1.1.0||NewVer"


@pytest.mark.parametrize("offered, installed, newer", [
    ("1.0.1.0", "1.0.1.0", False),
    ("1.0.10.0", "1.0.9.0", True),
    ("1.0.9.0", "1.0.10.0", False),
    ("1.1", "1.1.0.0", False),
    ("1.1.0.1", "1.1", True),
    ("2", "1.99.99.99", True),
    ("1.0.1.0", "01.000.1", False),
    ("0.0.0.1", "", True),
    ("0.0.0.1", "1.0.x", True),
    ("0.0.0.1", "1.2.3.4.5", True),
    ("0.0.0.1", "+1", True),
    ("0.0.0.1", "1 ", True),
    ("0.0.0.1", "١", True),  # a digit to Python's int, not to the monitor
    ("1", "0" * 4400 + "1", False),
    ("1.0.1.0", "1." + LONG_PART, False),
    ("1." + LONG_PART, "1." + LONG_PART[1:] + "8", True),
])
def test_is_newer_compares_dotted_numbers(offered, installed, newer):
    assert is_newer(offered, installed) == newer


@pytest.mark.parametrize("offered", ["", "1.0.x", "1..0", "1.2.3.4.5"])
def test_a_published_version_must_be_dotted_numbers(offered):
    with pytest.raises(ValueError):
        is_newer(offered, "1.0")
    with pytest.raises(ValueError):
        at_least_pattern(offered)


VERSIONS = ["0", "0.0.0.0", "0.9", "1", "1.0", "1.0.0.1", "1.0.1", "1.0.1.0", "1.0.1.1",
            "1.0.9.9", "1.0.10.0", "1.0.99", "1.1", "1.9.99.0", "1.10", "2", "9.0.0.0",
            "10.0.0.0", "19.0.0.1", "99", "100.200.300.400", "65535.65535.65535.65535"]
ODD_REQUESTS = ["", ".", "1.", ".1", "1..0", "1.0.1.0.0", "01.0.1.0", "1.00.01.000", "0010",
                "1.0.1.0b", "v1.0", "1,0", "+1", "-1", " 1", "1_0", "١", "1.0.1.0\n",
                "1.0.%31.0", "1%2E0%2e%31", "%30%30%31%30", "1.0.%2531", "1.%3A", "%2B1", "1%2F0",
                "1.%3", LONG_PART, "0" * 4400 + "1", "1." + LONG_PART]


@pytest.mark.parametrize("published", VERSIONS)
def test_at_least_pattern_matches_what_is_not_older(published):
    pattern = re.compile(at_least_pattern(published))
    for requested in VERSIONS + ODD_REQUESTS:
        assert bool(pattern.fullmatch(requested)) == \
            (not is_newer(published, unquote(requested))), (published, requested[:40])


def test_at_least_pattern_agrees_with_is_newer_over_a_grid_of_versions():
    numbers = [0, 1, 2, 9, 10, 11, 19, 99, 100, 109]
    grid = [".".join(map(str, parts)) for length in (1, 2, 3)
            for parts in itertools.product(numbers, repeat=length)]
    grid += [f"{v}.0" for v in grid[:50]] + ["00" + v for v in grid[::97]]
    for published in grid[::7]:
        pattern = re.compile(at_least_pattern(published))
        mismatches = [requested for requested in grid
                      if bool(pattern.fullmatch(requested)) == is_newer(published, requested)]
        assert not mismatches, (published, mismatches[:5])


@pytest.mark.parametrize("date", ["16.12.2026 $x", "1|2", "1+2", "1. září 2026", "1\t2"])
def test_nginx_maps_refuse_a_date_the_answer_cannot_carry(date):
    with pytest.raises(ValueError):
        nginx_maps(Announcement(ANNOUNCEMENT.release, tpl_date=date, pwc_date=""))


def fixed_file_info(most: int, least: int) -> bytes:
    return struct.pack("<IIII", 0xFEEF04BD, 0x10000, most, least) + bytes(36)


@pytest.mark.parametrize("data, version", [
    (b"MZ" + bytes(38) + "VS_VERSION_INFO\0".encode("utf-16-le") + b"\0\0"
     + fixed_file_info(0x0002000A, 0x00000003), "2.10.0.3"),
    (b"MZ" + fixed_file_info(0x00010000, 0x00010000), None),
    (b"MZ" + "VS_VERSION_INFO\0".encode("utf-16-le") + b"\0\0" + struct.pack("<I", 0xFEEF04BD),
     None),
    (b"", None),
])
def test_program_version_reads_the_fixed_file_info_of_the_version_resource(tmp_path, data,
                                                                           version):
    program = tmp_path / "program.exe"
    program.write_bytes(data)
    if version is None:
        with pytest.raises(ValueError):
            program_version(program)
    else:
        assert program_version(program) == version


@pytest.mark.parametrize("path, version", [
    (INSTALLATION / "zorbit2.exe", "1.0.1.0"),
    (INSTALLATION / "gorlan.exe", "1.1.1.0"),
    (NEXT_RELEASE["zorbit2.exe"], "1.0.2.0"),
    (NEXT_RELEASE["gorlan.exe"], "1.1.2.0"),
])
def test_program_version_of_a_built_program(path, version):
    if not path.is_file():
        pytest.skip(f"{path} is not built")
    assert program_version(path) == version
