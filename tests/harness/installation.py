"""An installation as the Wine user has it: the folders the installer writes to, the registry
values it sets, its windows driven from the keyboard, and a clean slate between tests."""

from __future__ import annotations

import re
import shutil
import subprocess
from contextlib import contextmanager
from pathlib import Path

from harness.probe_client import window_tree
from harness.tool_clients import tool
from harness.wine_rig import windows_path

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorbit2"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
RUN_VALUE = "Zorbit2"
# The engine the system's browser control takes for a program: a number named after its file.
FEATURE_CONTROL_KEY = r"Software\Microsoft\Internet Explorer\Main\FeatureControl"
BROWSER_EMULATION_KEY = rf"HKCU\{FEATURE_CONTROL_KEY}\FEATURE_BROWSER_EMULATION"
MONITOR_FILE = "zorbit2.exe"
NEWEST_BROWSER_ENGINE = 11001
INSTALLER_CAPTION = "Instalace Zorbit2"
UNINSTALLER_CAPTION = "Odinstalace Zorbit2"


def user_profile(rig) -> Path:
    users = rig.prefix / "drive_c" / "users"
    return next(path for path in sorted(users.iterdir()) if (path / "AppData").is_dir())


def installed_folder(rig) -> Path:
    return user_profile(rig) / "AppData" / "Local" / "Programs" / "Zorbit2"


def start_menu_shortcut(rig) -> Path:
    return (user_profile(rig) / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu"
            / "Programs" / "Zorbit2.lnk")


def windows_folder(rig, path: Path) -> str:
    """The path as the installer wrote it: on drive C: of the prefix."""
    return "C:\\" + str(path.relative_to(rig.prefix / "drive_c")).replace("/", "\\")


# A value of a .reg export: its quoted name, then a quoted text or a double word.
EXPORTED_VALUE = re.compile(
    r'^"((?:[^"\\]|\\.)*)"=(?:"((?:[^"\\]|\\.)*)"|dword:([0-9a-f]{8}))\r?$', re.MULTILINE)


def unescaped(quoted: str) -> str:
    return re.sub(r"\\(.)", r"\1", quoted)


def registry_values(rig, key: str) -> dict[str, str | int]:
    """The values of a registry key (none when it is missing), read from its export: reg's
    console output is in the console's code page, the export in UTF-16."""
    exported = rig.work_dir / "export.reg"
    exported.unlink(missing_ok=True)
    result = rig.run(Path("reg"), "export", key, windows_path(exported), "/y", timeout=60)
    if result.returncode != 0 or not exported.exists():
        return {}
    return {unescaped(name): int(number, 16) if number else unescaped(text)
            for name, text, number in EXPORTED_VALUE.findall(exported.read_text("utf-16"))}


def registry_value(rig, key: str, name: str) -> str | int | None:
    return registry_values(rig, key).get(name)


def set_browser_engine(rig, program: str, engine: int | None) -> None:
    """Names the engine for the program, as the user or another installer would, or with None
    takes its value away."""
    if engine is None:
        rig.run(Path("reg"), "delete", BROWSER_EMULATION_KEY, "/v", program, "/f", timeout=60)
        return
    result = rig.run(Path("reg"), "add", BROWSER_EMULATION_KEY, "/v", program, "/t", "REG_DWORD",
                     "/d", str(engine), "/f", timeout=60)
    assert result.returncode == 0, result.stderr


@contextmanager
def browser_engine_refused(rig):
    """While it lasts, the registry refuses every program a browser engine, as a policy or a
    missing right would: the key above the engine's lasts only while Wine's registry is loaded,
    and no lasting key is made below such a one. The engines named before are gone after."""
    rig.run(Path("reg"), "delete", rf"HKCU\{FEATURE_CONTROL_KEY}", "/f", timeout=60)
    made = rig.run(tool(rig, "volatile_key"), FEATURE_CONTROL_KEY, timeout=60)
    assert made.stdout.split() == ["created"], (made.stdout, made.stderr)
    try:
        yield
    finally:
        rig.run(Path("reg"), "delete", rf"HKCU\{FEATURE_CONTROL_KEY}", "/f", timeout=60)


def files_in(folder: Path) -> dict[str, bytes]:
    """Every file below the folder by its relative path, with its content."""
    return {path.relative_to(folder).as_posix(): path.read_bytes()
            for path in sorted(folder.rglob("*")) if path.is_file()}


def keys(rig, caption: str, showing: str, *names: str) -> None:
    """Once the window whose caption begins so shows the text `showing` (the page's own
    button, say), gives it the keyboard and presses the keys."""
    def visible() -> list[str]:
        try:
            return rig.xdotool("search", "--onlyvisible", "--name", f"^{caption}").split()
        except subprocess.CalledProcessError:  # none yet
            return []
    window = rig.wait_until(visible, timeout=30, interval=0.3)
    assert window, f"no window {caption}"
    shown = rig.wait_until(lambda: showing in str(window_tree(rig, caption, wait=1)), timeout=60,
                           interval=0.3)
    assert shown, f"{caption} did not show {showing!r}"
    rig.xdotool("windowfocus", window[0])
    for name in names:
        rig.xdotool("key", name)


def remove_installation(rig) -> None:
    """Whatever an installation left for the Wine user: programs running from it, its folder,
    its shortcut and its registry values."""
    folder = installed_folder(rig)
    rig.stop_programs_under(windows_folder(rig, folder))
    # An uninstaller runs as a copy of itself in the temporary folder.
    for temporary in (user_profile(rig) / "Temp", user_profile(rig) / "AppData" / "Local" / "Temp"):
        rig.stop_programs_under(windows_folder(rig, temporary))
    shutil.rmtree(folder, ignore_errors=True)
    start_menu_shortcut(rig).unlink(missing_ok=True)
    rig.run(Path("reg"), "delete", UNINSTALL_KEY, "/f", timeout=60)
    rig.run(Path("reg"), "delete", RUN_KEY, "/v", RUN_VALUE, "/f", timeout=60)
    set_browser_engine(rig, MONITOR_FILE, None)
