"""The version answer: what the monitor asking "soft/newver.php?Zorbit2|..." lacks of the published
programs and definition files. Given in Python, and as nginx configuration that answers from the
request's raw query with regular expressions alone, so that no script runs on the server. Both
read a query by one rule: an escaped character is the character (as RFC 3986 section 6.2.2.2
has it for digits and dots), a "+" a blank, and a version part a number of any length. Also the
version a published program carries."""

from __future__ import annotations

import re
import struct
from dataclasses import dataclass
from pathlib import Path
from urllib.parse import unquote_to_bytes

from publisher.nginx_syntax import nginx_block, nginx_text
from publisher.readings import CODE_PAGE

# A Windows file version has four parts; a shorter one means the missing parts are 0, as the
# monitor reads versions ("1.1" is "1.1.0.0").
VERSION_PARTS = 4
_VERSION = re.compile(r"[0-9]+(?:\.[0-9]+){0,%d}" % (VERSION_PARTS - 1))
TEXT_TYPE = "text/plain; charset=windows-1250"
ANSWER_PATH = "/soft/newver.php"  # where the monitor asks
_RECORD_END = "NewVer"
# The answer's fields in their order, before _RECORD_END.
ANSWER_FIELDS = ("monitor_flag", "monitor_version", "tpl_date", "pwc_date", "monitor_size",
                 "downloader_flag", "downloader_version", "downloader_size")
# nginx sees the query as it arrived: the monitor sends "|" raw, other clients "%7C" or "%7c".
_SEPARATOR = r"(?:\||%7[cC])"
_FIELD = r"(?:[^|%]|%(?!7[cC]))*"
_FIELD_END = rf"(?:{_SEPARATOR}|$)"
_VERSION_INFO_KEY = "VS_VERSION_INFO\0".encode("utf-16-le")
_FIXED_INFO_SIGNATURE = struct.pack("<I", 0xFEEF04BD)


@dataclass(frozen=True)
class Release:
    """The programs on offer; a size is None while that program itself is not published."""
    monitor_version: str
    monitor_size: int | None
    downloader_version: str
    downloader_size: int | None


@dataclass(frozen=True)
class Announcement:
    """All the version answer tells: the programs and the dates (D) of the definition files."""
    release: Release
    tpl_date: str
    pwc_date: str


def version_parts(version: str) -> tuple[str, ...] | None:
    """The four parts of a dotted version of one to four parts, each the digits of its number
    ("01" is "1", "00" is "0"), or None for anything else. A part may have any number of digits:
    a request is compared as nginx's maps compare it, digit by digit, never read as an int."""
    if not _VERSION.fullmatch(version):
        return None
    parts = tuple(part.lstrip("0") or "0" for part in version.split("."))
    return parts + ("0",) * (VERSION_PARTS - len(parts))


def _offered_parts(version: str) -> tuple[str, ...]:
    parts = version_parts(version)
    if parts is None:
        raise ValueError(f"a published version must be dotted numbers, not {version!r}")
    return parts


def _in_order(parts: tuple[str, ...]) -> tuple[tuple[int, str], ...]:
    # Without leading zeros, a number with more digits is the larger one.
    return tuple((len(part), part) for part in parts)


def is_newer(offered: str, installed: str) -> bool:
    """Whether the published version `offered` is above `installed`; an installed version that
    is not a dotted version is outdated. ValueError when `offered` is not one."""
    installed_parts = version_parts(installed)
    return installed_parts is None or \
        _in_order(_offered_parts(offered)) > _in_order(installed_parts)


def answer(request: str, announcement: Announcement) -> str:
    """The answer to the decoded query "Zorbit2|monitor|tpl date|pwc date|downloader"; missing
    fields count as empty, further ones are ignored."""
    _, monitor, tpl_date, pwc_date, downloader = (request.split("|") + [""] * 5)[:5]
    release = announcement.release

    def flag(offered: str, installed: str) -> str:
        return "1" if is_newer(offered, installed) else "0"

    def changed_date(published: str, installed: str) -> str:
        return published if published and published != installed else "0"

    def size(value: int | None) -> str:
        return "" if value is None else str(value)

    return _record({"monitor_flag": flag(release.monitor_version, monitor),
                    "monitor_version": release.monitor_version,
                    "tpl_date": changed_date(announcement.tpl_date, tpl_date),
                    "pwc_date": changed_date(announcement.pwc_date, pwc_date),
                    "monitor_size": size(release.monitor_size),
                    "downloader_flag": flag(release.downloader_version, downloader),
                    "downloader_version": release.downloader_version,
                    "downloader_size": size(release.downloader_size)})


def answer_to_query(query: str, announcement: Announcement) -> str:
    """The answer to the query as it arrived, one character to a byte, which is what nginx's maps
    read: an escape stands for its byte of code page 1250, a "+" for a blank."""
    request = unquote_to_bytes(query.replace("+", " ").encode("latin-1"))
    return answer(request.decode(CODE_PAGE, errors="replace"), announcement)


def _record(values: dict[str, str]) -> str:
    return "|".join([values[name] for name in ANSWER_FIELDS] + [_RECORD_END])


def record_of_variables(prefix: str) -> str:
    """The answer with each field the nginx variable named `prefix` and the field's name."""
    return _record({name: f"${{{prefix}{name}}}" for name in ANSWER_FIELDS})


def _digit(low: str, high: str | None = None) -> str:
    """A digit from `low` to `high` (or `low` alone) as a query field carries it: as it is or
    percent-encoded, which decoding the query reads as the same digit."""
    span = low if high in (None, low) else f"[{low}-{high}]"
    return f"(?:{span}|%3{span})"


_ANY_DIGIT = _digit("0", "9")
_ZERO = _digit("0")
_DOT = "(?:\\.|%2[eE])"


def _number_equal(digits: str) -> str:
    return f"{_ZERO}+" if digits == "0" else f"{_ZERO}*" + "".join(map(_digit, digits))


def _repeated(pattern: str, low: int, high: int | None = None) -> str:
    """`pattern` low to high times (high None: without limit), written shortest."""
    if high == low:
        return "" if low == 0 else pattern if low == 1 else f"{pattern}{{{low}}}"
    return f"{pattern}{{{low},{'' if high is None else high}}}"


def _number_above(digits: str) -> str:
    """Digits spelling a number above the one of `digits`, leading zeros allowed: more
    significant digits, or as many and the first differing digit higher."""
    longer = _digit("1", "9") + _repeated(_ANY_DIGIT, len(digits))
    same_length = ["".join(map(_digit, digits[:i])) + _digit(str(int(digit) + 1), "9") +
                   _repeated(_ANY_DIGIT, len(digits) - i - 1, len(digits) - i - 1)
                   for i, digit in enumerate(digits) if digit != "9"]
    return f"{_ZERO}*(?:" + "|".join([longer, *same_length]) + ")"


def at_least_pattern(version: str) -> str:
    """A regular expression, the same in Python and PCRE and without anchors, that matches
    exactly the query fields, as they arrive, spelling a dotted version not older than `version`:
    those `v` for which is_newer(version, v) is False, each digit and dot of `v` as it is or
    percent-encoded. Parts may carry leading zeros; a version is one to four parts, missing ones
    counting as 0. ValueError when `version` is not a dotted version."""
    parts = _offered_parts(version)
    equal = [_number_equal(part) for part in parts]
    # Above: equal up to some part, higher there, anything after it.
    above = [_DOT.join(equal[:i] + [_number_above(part)]) +
             _repeated(f"(?:{_DOT}{_ANY_DIGIT}+)", 0, VERSION_PARTS - 1 - i)
             for i, part in enumerate(parts)]
    # The same version: the parts up to the last that is not 0, then zeros up to four parts.
    written = max((i + 1 for i, part in enumerate(parts) if part != "0"), default=1)
    same = _DOT.join(equal[:written]) + _repeated(f"(?:{_DOT}{_ZERO}+)", 0, VERSION_PARTS - written)
    return "(?:" + "|".join([*above, same]) + ")"


def _requested_date(date: str) -> str:
    """A pattern of the raw query field that decodes to `date`: each character as it is or
    percent-encoded, a blank also as "+". ValueError for a date the answer cannot carry: nginx
    answers with the configuration's own bytes (UTF-8), takes "$" for a variable, "|" would
    split the record, and a "+" in a query is a blank to answer_to_query."""
    if not (date.isascii() and date.isprintable()) or any(c in date for c in "$|+"):
        raise ValueError(f"a published date must be printable ASCII without $, | or +: {date!r}")

    def hex_digit(digit: str) -> str:
        return digit if digit.isdigit() else f"[{digit}{digit.lower()}]"

    def character(c: str) -> str:
        forms = [re.escape(c), "%" + "".join(hex_digit(d) for d in f"{ord(c):02X}")]
        return "(?:" + "|".join(forms + (["\\+"] if c == " " else [])) + ")"

    return "".join(character(c) for c in date)


def _args_map(variable: str, field: int, pattern: str, matched: str, otherwise: str) -> str:
    """A map giving `matched` when query field number `field` (0 is "Zorbit2") matches
    `pattern` whole, else `otherwise`."""
    regex = "~^" + (_FIELD + _SEPARATOR) * field + pattern + _FIELD_END
    return nginx_block(f"map $args ${variable}", f"default {nginx_text(otherwise)};\n"
                                                 f"{nginx_text(regex)} {nginx_text(matched)};")


def nginx_maps(announcement: Announcement) -> str:
    """The maps (http context) that compute the variable fields of the answer from the raw query:
    $zorbit_monitor_flag, $zorbit_tpl_date, $zorbit_pwc_date, $zorbit_downloader_flag."""
    release = announcement.release
    return "".join((
        _args_map("zorbit_monitor_flag", 1, at_least_pattern(release.monitor_version), "0", "1"),
        _args_map("zorbit_tpl_date", 2, _requested_date(announcement.tpl_date), "0",
                  announcement.tpl_date or "0"),
        _args_map("zorbit_pwc_date", 3, _requested_date(announcement.pwc_date), "0",
                  announcement.pwc_date or "0"),
        _args_map("zorbit_downloader_flag", 4, at_least_pattern(release.downloader_version), "0",
                  "1"),
    ))


def program_version(path: Path) -> str:
    """The file version in the version resource of a Windows program, "1.0.1.0". ValueError when
    the program has none."""
    data = path.read_bytes()
    key = data.find(_VERSION_INFO_KEY)
    if key >= 0:
        # The fixed part follows the key after padding to a 32-bit boundary.
        after_key = key + len(_VERSION_INFO_KEY)
        start = data.find(_FIXED_INFO_SIGNATURE, after_key, after_key + 8)
        if start >= 0 and len(data) >= start + 16:
            most, least = struct.unpack_from("<II", data, start + 8)
            return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"
    raise ValueError(f"{path} has no version resource")
