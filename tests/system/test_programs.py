"""Both programs as built: what they need from the system, what they say about themselves, and
how they start and end under Wine."""

from __future__ import annotations

import re
import subprocess

import pytest

from harness.build import PROGRAMS
from harness.probe_client import top_level_windows, window_tree

WINDOWS_OWN_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "comctl32.dll",
                    "comdlg32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "advapi32.dll",
                    "wininet.dll", "bcrypt.dll", "shlwapi.dll", "uxtheme.dll", "urlmon.dll"}


@pytest.mark.parametrize("name", PROGRAMS)
def test_needs_nothing_but_windows_own_dlls(name):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(PROGRAMS[name])],
                          capture_output=True, text=True, check=True).stdout
    imported = {dll.lower() for dll in re.findall(r"DLL Name: (\S+)", dump)}
    assert imported and imported <= WINDOWS_OWN_DLLS


@pytest.mark.parametrize("name,version,product", [
    ("zorbit2.exe", "1.0.1.0", "Zorbit2"),
    ("gorlan.exe", "1.1.1.0", "Gorlan"),
])
def test_version_resource_is_czech(name, version, product):
    resources = subprocess.run(["x86_64-w64-mingw32-windres", "-i", str(PROGRAMS[name]), "-O", "rc"],
                               capture_output=True, text=True, check=True).stdout
    assert f"FILEVERSION {version.replace('.', ', ')}" in resources
    assert 'BLOCK "040504E2"' in resources  # Czech, code page 1250
    assert "VALUE \"Translation\", 0x405, 1250" in resources
    assert f'VALUE "ProductName", "{product}"' in resources
    # The publisher and the copyright line, "Tým Zorbit" as windres escapes it.
    assert 'VALUE "CompanyName", L"T\\375m Zorbit"' in resources
    assert re.search(r'VALUE "LegalCopyright", L"\\251 20\d\d T\\375m Zorbit"', resources)
    assert "Common-Controls" in resources and "PerMonitorV2" in resources
    # The programs' icon, which the installer and the list of installed programs show too.
    assert re.search(r"^1 14 /\* RT_GROUP_ICON \*/", resources, re.MULTILINE)


def test_monitor_shows_its_window_and_ends_when_closed(rig, install_dir):
    # Offline, it starts no downloader whose boxes could outlive this test.
    (install_dir / "zorbit2.ini").write_bytes(b"[Obecne]\r\nOffline=1\r\n")
    monitor = rig.start(install_dir / "zorbit2.exe", cwd=install_dir)
    # The caption is set while the form is being shown, a moment before it becomes visible.
    def shown():
        tree = window_tree(rig, "Zorbit2 [Offline]", wait=2)
        return tree if tree and tree["visible"] else None
    tree = rig.wait_until(shown, timeout=10, interval=0.3)
    assert tree is not None
    assert tree["pid"] and tree["bounds"][2] > 451 and tree["bounds"][3] > 416

    window = rig.xdotool("search", "--name", "^Zorbit2 \\[Offline\\]$").split()[0]
    rig.xdotool("windowfocus", "--sync", window)
    rig.xdotool("key", "--clearmodifiers", "alt+F4")
    assert monitor.wait(timeout=10) == 0


def test_downloader_shows_no_window_and_ends(rig, install_dir):
    # With URL set, a start without parameters has nothing to do and says nothing.
    (install_dir / "gorlan.ini").write_bytes(b"[Main]\r\nURL=nic\r\n")
    before = {w["hwnd"] for w in top_level_windows(rig) if w["visible"]}
    result = rig.run(install_dir / "gorlan.exe", cwd=install_dir, timeout=20)
    assert result.returncode == 0
    after = {w["hwnd"] for w in top_level_windows(rig) if w["visible"]}
    assert after <= before
