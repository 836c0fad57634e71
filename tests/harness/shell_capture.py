"""Pages and files that programs open through the shell, caught on their way to the browser:
Wine hands them to the programs its browser setting lists, here a script that logs them."""

from __future__ import annotations

import stat
from pathlib import Path


def capture_browser(rig, folder: Path) -> Path:
    """Makes Wine's browser a script that appends each address it gets, one a line, to the
    file returned."""
    opened = folder / "opened.txt"
    browser = folder / "browser.sh"
    browser.write_text(f'#!/bin/sh\nprintf "%s\\n" "$@" >> {opened}\n')
    browser.chmod(browser.stat().st_mode | stat.S_IEXEC)
    for key, value, data in [
        (r"HKCU\Software\Wine\WineBrowser", ["/v", "Browsers"], str(browser)),
        # Web pages on disk go to the browser too. The association comes with the HTML engine,
        # which the rig leaves out.
        (r"HKCR\.html", ["/ve"], "htmlfile"),
    ]:
        result = rig.run(Path("reg"), "add", key, *value, "/d", data, "/f")
        assert result.returncode == 0, result.stderr
    return opened
