"""Our date-time patterns against Free Pascal's FormatDateTime, on the same patterns and dates.

Both programs read lines "pattern<TAB>yyyy-mm-dd hh:nn:ss.zzz" and write one formatted line
each with the Czech settings. Free Pascal reads a few patterns otherwise than the VCL, whose
rules ours follow (the unit tests hold those cases); they are left out of the comparison and
listed in LEFT_OUT.
"""

from __future__ import annotations

import os
import shutil
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
NATIVE_BUILD = Path(os.environ.get("ZORBIT_NATIVE_BUILD", ROOT / "build" / "native"))
OURS = NATIVE_BUILD / "tools" / "format_date_time" / "format_date_time"
ORACLE_SOURCE = ROOT / "tools" / "format_oracle" / "format_oracle.pas"

DATES = [
    "2026-12-16 18:05:07.009",  # Wednesday evening
    "2005-03-01 09:04:03.250",
    "2026-07-04 12:30:00.000",  # noon
    "2027-01-03 00:00:00.000",  # midnight exactly
    "0987-06-07 00:15:59.999",
    "2024-02-29 23:59:59.999",
    "2025-09-15 11:59:00.500",  # Monday
]

PATTERNS = [
    # every field in each of its widths
    "d", "dd", "ddd", "dddd", "ddddd", "dddddd", "ddddddd",
    "m", "mm", "mmm", "mmmm", "mmmmm", "y", "yy", "yyy", "yyyy", "yyyyy",
    "h", "hh", "hhh", "n", "nn", "nnn", "s", "ss", "z", "zzz", "zzzz",
    "t", "tt", "c", "",
    # as page definitions write them
    "yyyymmdd", "yyyymmddhhnn", "yyyy-mm-dd_hh-nn", "dd/mm/yyyy", "hh:nn:ss", "h:mm:ss.zzz",
    "dddd d. mmmm yyyy", "ddd d.mmm.",
    # letter case
    "YYYY-MM-DD HH:NN:SS.ZZZ", "Dd.mM.yY", "DDDD MMMM", "T TT C",
    # months or minutes
    "hh:mm", "h:m", "hm", "hmmm", "h'x'mm", "h/m", "h-m", "h.mm", "h d m", "m h", "h nn m",
    # quotes and copied characters
    "'dd'dd", '"hh:mm" hh', "'it''s'", "\"a'b\"'c\"d'", "yyyy 'unclosed dd", "ž -.,;!?+0",
    # the half day
    "h am/pm", "hh AM/PM", "h Am/pM", "h aM/Pm", "h a/p", "h A/P", "h A/p", "h ampm", "h AMPM",
    "h:nn:ss am/pm", "h n am/pm", 'h "a" am/pm', 'h "am/pm"', "am/pm", "a/p", "ampm",
]

# Where Free Pascal differs from the VCL: one example each, with the reason.
EVENING = DATES[0]
LEFT_OUT = {
    ("h m", EVENING): "a blank between the hour and m gives the month in Free Pascal, minutes in the VCL",
    ("zz", EVENING): "Free Pascal writes three digits, the VCL only for zzz",
    ("hh:nn a", EVENING): "a stray a is an error in Free Pascal, copied as it is in the VCL",
    ("am/pm h", EVENING): "Free Pascal puts every hour on the 12-hour clock, the VCL only the preceding one",
    ("u x", EVENING): "Free Pascal writes letters that are no specifiers in upper case, the VCL copies them",
    ("c", "2027-01-03 00:00:00.001"):
        "Free Pascal leaves the time out a millisecond after midnight, the VCL at midnight exactly",
}


def run(program: Path, lines: list[str]) -> list[str]:
    result = subprocess.run([str(program)], input="".join(line + "\n" for line in lines),
                            capture_output=True, encoding="utf-8", timeout=60)
    assert result.returncode == 0, result.stderr
    return result.stdout.splitlines()


@pytest.fixture(scope="module")
def ours() -> Path:
    if not OURS.exists():
        pytest.skip(f"the native build has no {OURS.relative_to(NATIVE_BUILD)}: "
                    f"build it first (cmake --build {NATIVE_BUILD})")
    return OURS


@pytest.fixture(scope="module")
def oracle(tmp_path_factory) -> Path:
    fpc = shutil.which("fpc")
    if fpc is None:
        pytest.skip("Free Pascal (fpc) is not installed: run scripts/install-deps.sh")
    out = tmp_path_factory.mktemp("format_oracle")
    compiled = subprocess.run([fpc, "-v0", f"-FE{out}", f"-FU{out}", str(ORACLE_SOURCE)],
                              capture_output=True, text=True, timeout=300)
    assert compiled.returncode == 0, compiled.stdout + compiled.stderr
    return out / "format_oracle"


def test_patterns_format_as_free_pascal_formats_them(ours, oracle):
    lines = [f"{pattern}\t{date}" for pattern in PATTERNS for date in DATES]
    expected, actual = run(oracle, lines), run(ours, lines)
    assert len(expected) == len(actual) == len(lines)
    differences = [f"{line!r}: Free Pascal {want!r}, ours {got!r}"
                   for line, want, got in zip(lines, expected, actual) if want != got]
    assert not differences, "\n".join(differences)


@pytest.mark.parametrize(("pattern", "date"), LEFT_OUT)
def test_left_out_cases_do_differ(ours, oracle, pattern, date):
    line = f"{pattern}\t{date}"
    result = subprocess.run([str(oracle)], input=line + "\n", capture_output=True,
                            encoding="utf-8", timeout=60)
    assert result.returncode != 0 or result.stdout.splitlines() != run(ours, [line]), \
        LEFT_OUT[pattern, date]
