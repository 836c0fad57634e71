"""Reads what another process's windows show, through probe.exe run by the Wine rig."""

from __future__ import annotations

import json
import pathlib

_NOT_FOUND = 2
# The probe's own refusals always say why on stderr; exit 1 with nothing said comes from Wine's
# loader, seen once in CI while the monitor was busy starting, and is worth one more try.
_SILENT_LAUNCH_FAILURE = 1
# Starting the probe under Wine costs time on top of however long it is told to wait.
_START_MARGIN = 30.0


class ProbeError(RuntimeError):
    """The probe was called wrongly, or a message box lacks the button to press."""


def _run(rig, *args: str, wait: float = 0.0):
    probe: pathlib.Path = rig.build_dir / "tools/probe/probe.exe"
    result = rig.run(probe, *args, timeout=wait + _START_MARGIN)
    if result.returncode == _SILENT_LAUNCH_FAILURE and not (result.stdout or result.stderr):
        result = rig.run(probe, *args, timeout=wait + _START_MARGIN)
    if result.returncode not in (0, _NOT_FOUND):
        raise ProbeError(f"probe {args} exited {result.returncode}: {result.stderr.strip()}")
    return result


def top_level_windows(rig) -> list[dict]:
    return json.loads(_run(rig, "windows").stdout)


def window_tree(rig, caption_prefix: str, wait: float = 5.0) -> dict | None:
    """The first top-level window whose caption starts with the prefix, with all it contains."""
    result = _run(rig, "tree", caption_prefix, "--wait", str(wait), wait=wait)
    return json.loads(result.stdout) if result.returncode == 0 else None


def find_control(tree: dict | None, cls: str | None = None, text: str | None = None) -> dict | None:
    """Depth-first, the node itself first; class names compare without case, as Windows does."""
    if tree is None:
        return None
    if (cls is None or tree["class"].lower() == cls.lower()) and (
        text is None or tree["text"] == text
    ):
        return tree
    for child in tree["children"]:
        found = find_control(child, cls, text)
        if found is not None:
            return found
    return None


def message_box(rig, caption: str, press: str | None = None, wait: float = 5.0) -> dict | None:
    """The visible message box with exactly this caption, or None; with `press`, answers it.

    After a press the result also holds "pressed" and "closed" (whether the box went away).
    """
    args = ["msgbox", caption, "--wait", str(wait)]
    if press is not None:
        args += ["--press", press]
    result = _run(rig, *args, wait=wait)
    if result.returncode == _NOT_FOUND and result.stdout.strip():
        raise ProbeError(f"no button {press!r} in {result.stdout.strip()}")
    return json.loads(result.stdout) if result.returncode == 0 else None


def restart_shell(rig, icon_owner: str, icon_id: int) -> bool:
    """Does to a program what a restarting shell does: its tray icon is forgotten and the new
    shell's "TaskbarCreated" goes to every top-level window. False when the notification area
    held no icon `icon_id` of the window `icon_owner` (a handle as the probe prints it)."""
    return _run(rig, "shell-restart", icon_owner, str(icon_id)).returncode == 0


def send_message(rig, window: str, message: int, wparam: int) -> int | None:
    """Sends a window (a handle as the probe prints it) what the system sends every top-level
    window; its answer, or None when it did not answer."""
    result = _run(rig, "send", window, str(message), str(wparam))
    return json.loads(result.stdout)["result"] if result.returncode == 0 else None
