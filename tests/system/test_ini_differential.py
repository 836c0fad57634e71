"""Our INI code against the system's profile-string functions, on the same files, under Wine.

The oracle program reads every query both ways (GetPrivateProfileStringA and our reader) and
writes through either writer; names and values cross the command line as hexadecimal CP1250.
"""

from __future__ import annotations

import random

import pytest

from harness.build import BUILD_DIR
from harness.wine_rig import windows_path

ORACLE = BUILD_DIR / "tools" / "ini_oracle" / "ini_oracle.exe"
DEFAULT = b"<default>"


def cp(text: str) -> bytes:
    return text.encode("cp1250")


def read_both(rig, path, queries):
    """[(system, ours)] for each (section, key) query, as bytes."""
    args = [f"{section.hex()}:{key.hex()}" for section, key in queries]
    result = rig.run(ORACLE, "read", windows_path(path), *args)
    assert result.returncode == 0, result.stderr
    pairs = [dict(field.split("=") for field in line.split()) for line in result.stdout.splitlines()]
    assert len(pairs) == len(queries)
    return [(bytes.fromhex(p["system"]), bytes.fromhex(p["ours"])) for p in pairs]


def write(rig, writer, path, section: bytes, key: bytes, value: bytes):
    result = rig.run(ORACLE, "write", writer, windows_path(path), section.hex(), key.hex(), value.hex())
    assert result.returncode == 0, result.stdout + result.stderr


def junk(seed: int, size: int) -> bytes:
    generator = random.Random(seed)
    alphabet = b"[]=;\"' \t\r\n\x00\x1aabcSK01\xe8\x9e\xff"
    return b"[S]\r\n" + bytes(generator.choice(alphabet) for _ in range(size))


LONG = {n: b"x" * n for n in (2046, 2047, 2048, 2049, 3000)}

# (name, file bytes, queries)
FILES = [
    ("quotes", b'[Q]\r\na="x"\r\nb=\'y\'\r\nc="x\'\r\nd="\r\ne=""\r\nf="a"b"\r\n'
               b'g= " spaced " \r\nh=\'\'\r\ni="\'"\r\n',
     [(b"Q", bytes([k])) for k in b"abcdefghi"]),
    ("blanks_tabs", b"  [ B ] \r\n\t k1 \t= \t v 1 \t\r\nk2=\x1a v\x1a\r\na b = c d \r\n",
     [(b"B", b"k1"), (b"B", b"k2"), (b"B", b"a b"), (b" B ", b" k1 ")]),
    ("comments", b"[C]\r\n;k=1\r\nk=2\r\n; x = 3\r\n  ;y=4\r\ny=5\r\n",
     [(b"C", b"k"), (b"C", b"x"), (b"C", b"y")]),
    ("duplicates", b"[D]\r\nk=1\r\nK=2\r\n[d]\r\nk=3\r\nz=4\r\n",
     [(b"D", b"k"), (b"d", b"K"), (b"D", b"z")]),
    ("before_section", b"k=0\r\n[S]\r\nj=1\r\n", [(b"S", b"k"), (b"S", b"j")]),
    ("czech", cp("[Počasí]\r\nNázev=Praha-Ruzyně\r\nŽluť=kůň\r\n"),
     [(cp("POČASÍ"), cp("název")), (cp("počasí"), cp("ŽLUŤ")), (cp("Pocasi"), cp("Nazev"))]),
    ("no_final_line_end", b"[S]\r\nk=1\r\nlast=end", [(b"S", b"k"), (b"S", b"last")]),
    ("cr_only", b"[S]\rk=1\rj=2\r[T]\rk=3", [(b"S", b"k"), (b"S", b"j"), (b"T", b"k")]),
    ("lf_only", b"[S]\nk=1\n\n[T]\nk=2\n", [(b"S", b"k"), (b"T", b"k")]),
    ("mixed_line_ends", b"[S]\n\r\n\rk=1\n\r\rj=2\r\n", [(b"S", b"k"), (b"S", b"j")]),
    ("empty_values", b"[S]\r\nk=\r\nj= \r\nm\r\n=v\r\n", [(b"S", b"k"), (b"S", b"j"), (b"S", b"m")]),
    ("missing", b"[S]\r\nk=1\r\n", [(b"T", b"k"), (b"S", b"x")]),
    ("headers", b"[S] junk\r\nk=1\r\n[T\r\nj=2\r\n[U]]\r\nz=3\r\n[ ]\r\nw=4\r\n",
     [(b"S", b"k"), (b"S", b"j"), (b"S", b"[T"), (b"U]", b"z"), (b"U", b"z")]),
    ("zero_bytes", b"[S]\r\nk=ab\x00cd\r\nj=2\r\n[X\x00Y]\r\nq=1\r\n",
     [(b"S", b"k"), (b"S", b"j"), (b"X", b"q")]),
    ("long_values", b"[L]\r\n" + b"".join(b"p%d=%s\r\n" % (n, v) for n, v in LONG.items())
     + b"".join(b'q%d="%s"\r\n' % (n, v) for n, v in LONG.items()),
     [(b"L", b"p%d" % n) for n in LONG] + [(b"L", b"q%d" % n) for n in LONG]),
    ("utf8_byte_order_mark", b"\xef\xbb\xbf" + "[Počasí]\r\nk=Žluť\r\n".encode(),
     [(cp("Počasí"), b"k")]),
    ("empty_file", b"", [(b"S", b"k")]),
    ("junk_1", junk(1, 4000), [(b"S", b"a"), (b"S", b"b"), (b"S", b"K0")]),
    ("junk_2", junk(2, 4000), [(b"S", b"c"), (b"S", b"S"), (b"a", b"b")]),
]


# Where Wine's functions differ from Windows' documented behaviour, the rules hold: Wine folds
# only ASCII letters when it compares names, and cuts a quoted value of exactly 2047
# characters one character short.
RULES_OVER_WINE = {
    ("czech", cp("POČASÍ"), cp("název")): cp("Praha-Ruzyně"),
    ("czech", cp("počasí"), cp("ŽLUŤ")): cp("kůň"),
    ("long_values", b"L", b"q2047"): LONG[2047],
}


def test_runs_with_the_czech_code_page(rig):
    assert rig.run(ORACLE, "codepage").stdout.strip() == "1250"


@pytest.mark.parametrize("name,content,queries", FILES, ids=[f[0] for f in FILES])
def test_reads_match_the_system(rig, tmp_path, name, content, queries):
    path = tmp_path / f"{name}.ini"
    path.write_bytes(content)
    for (section, key), (system, ours) in zip(queries, read_both(rig, path, queries)):
        expected = RULES_OVER_WINE.get((name, section, key), system)
        assert ours == expected, f"[{section!r}] {key!r}"


WRITES = [
    (b"Main", b"TepInt", b"30"),
    (b"ZiskDat", b"Gorlan", cp("C:\\Počasí\\gorlan.exe")),
    (b"Main", b"OnLineTep", b"3"),
    (b"main", b"TEPINT", b"45"),
    (b"Obecne", b"Server", b"http://127.0.0.1:8765/"),
]
EXPECTED = {
    (b"Main", b"TepInt"): b"45",
    (b"ZiskDat", b"Gorlan"): cp("C:\\Počasí\\gorlan.exe"),
    (b"Main", b"OnLineTep"): b"3",
    (b"Obecne", b"Server"): b"http://127.0.0.1:8765/",
    (b"Obecne", b"Kept"): b"yes",
    (b"Main", b"Missing"): DEFAULT,
}
START = b"; settings\r\n[Main]\r\nTepInt=30\r\n\r\n[Obecne]\r\nKept=yes\r\n"


@pytest.mark.parametrize("writer", ["ours", "system"])
def test_what_one_writer_writes_the_other_reads(rig, tmp_path, writer):
    path = tmp_path / "written.ini"
    path.write_bytes(START)
    for section, key, value in WRITES:
        write(rig, writer, path, section, key, value)
    queries = list(EXPECTED)
    for query, (system, ours) in zip(queries, read_both(rig, path, queries)):
        assert (system, ours) == (EXPECTED[query], EXPECTED[query]), query


def test_a_missing_file_is_created_and_a_directory_is_refused(rig, tmp_path):
    created = tmp_path / "new.ini"
    write(rig, "ours", created, b"Main", b"TepInt", b"30")
    assert created.read_bytes() == b"[Main]\r\nTepInt=30\r\n"

    result = rig.run(ORACLE, "write", "ours", windows_path(tmp_path), b"S".hex(), b"k".hex(), b"v".hex())
    assert result.returncode == 3
    assert result.stdout.strip() == f"Unable to write to {windows_path(tmp_path)}"
