"""The date a definition file carries ([Main] D, day.month.year) as one number, year first, read
as the installer reads an installed file (release/definitions_date.nsh): the first D of the
first [Main] section, names in any case, blanks around them, anything after the year (the data
server's files may add the time) ignored; 0 when the file has none that is a calendar day's
numbers. The patterns read alike in Python and .NET, so that the Scoop manifest's script
(scripts/package_manifests.py) applies the very same ones."""

from __future__ import annotations

import re

MAIN_SECTION = r"(?ims)^[ \t]*\[Main\][ \t]*\r?$(.*?)(?=^[ \t]*\[|\Z)"
DATE_ENTRY = r"(?im)^[ \t]*D[ \t]*=[ \t]*([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{1,4})(?![0-9])"


def definitions_date(text: str) -> int:
    main = re.search(MAIN_SECTION, text)
    date = re.search(DATE_ENTRY, main.group(1) if main else "")
    if not date:
        return 0
    day, month, year = (int(part) for part in date.groups())
    if not (1 <= day <= 31 and 1 <= month <= 12 and year >= 1):
        return 0
    return year * 10000 + month * 100 + day
