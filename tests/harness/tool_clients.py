"""Drives the Windows test tools built from tools/: the stub receiver that stands in for the
monitor's window, the clipboard reader and the file holder."""

from __future__ import annotations

import os
import tempfile
from pathlib import Path

from harness.probe_client import find_control, window_tree
from harness.wine_rig import windows_path

START_SECONDS = 30
# The child control's window class, which tells a stub receiver from the real monitor.
STUB_CONTROL_CLASS = "StubReceiverPocasi"


def tool(rig, name: str) -> Path:
    return rig.build_dir / "tools" / name / f"{name}.exe"


class StubReceiver:
    """A window with the given caption whose child control takes deliveries and records them
    (log format in tools/stub_receiver/delivery_log.h)."""

    def __init__(self, rig, log: Path, caption: str = "Zorbit2", control_text: str | None = None,
                 first_text: str | None = None, busy_ms: int = 0, hidden: bool = False,
                 lifetime: int = 600):
        self.log = log
        args = ["--caption", caption, "--log", windows_path(log), "--lifetime", str(lifetime)]
        if control_text is not None:
            args += ["--control-text", control_text]
        if first_text is not None:
            args += ["--control-first-text", first_text]
        if busy_ms:
            args += ["--busy", str(busy_ms)]
        if hidden:
            args.append("--hidden")
        self.process = rig.start(tool(rig, "stub_receiver"), *args)
        if not rig.wait_until(self._records, timeout=START_SECONDS):
            raise RuntimeError(f"the stub receiver {caption!r} did not come up")
        self.hwnd = int(self._records()[0].removeprefix("ready "), 16)

    def _records(self) -> list[str]:
        if not self.log.exists():
            return []
        text = self.log.read_text(encoding="ascii")
        # The last line may still be being written.
        return text.split("\n")[:-1]

    def _received(self) -> list[list[str]]:
        """Each delivery's moment (milliseconds) and bytes (hex), as written."""
        return [line.split(" ")[1:] for line in self._records() if line.startswith("recv ")]

    def deliveries(self) -> list[bytes]:
        return [bytes.fromhex(data) for _, data in self._received()]

    def delivery_moments(self) -> list[float]:
        """When each delivery reached the handler, in milliseconds on the clock of
        tools/timing, which the other timing tools read too."""
        return [float(moment) for moment, _ in self._received()]


def started_stub_receiver(rig, caption: str = "Zorbit2", wait: float = 15.0) -> dict | None:
    """The control of a stub receiver that a Windows program started (so it keeps no log),
    found by its window's caption. Another window of that caption may still be closing, so
    the search goes on until one holds the control."""
    return rig.wait_until(
        lambda: find_control(window_tree(rig, caption, wait=1), cls=STUB_CONTROL_CLASS),
        timeout=wait, interval=0.3)


def clipboard_bytes(rig) -> bytes | None:
    """The clipboard's CF_TEXT up to its terminating zero, or None when it holds no text."""
    result = rig.run(tool(rig, "clipboard_reader"), timeout=START_SECONDS)
    text = result.stdout.strip()
    return None if text == "none" else bytes.fromhex(text)


def hold_file(rig, path: Path, seconds: int | None = None, share_read: bool = False,
              when_it_appears: bool = False):
    """Starts a process that keeps `path` open without sharing it, and returns it once the
    file is held, or, when_it_appears, once it waits to take the file the moment it exists."""
    descriptor, name = tempfile.mkstemp(prefix="holder-", dir=rig.work_dir)
    os.close(descriptor)
    output = Path(name)
    args = [windows_path(path)]
    if seconds is not None:
        args += ["--seconds", str(seconds)]
    if share_read:
        args.append("--share-read")
    if when_it_appears:
        args.append("--when-it-appears")
    holder = rig.start(tool(rig, "file_holder"), *args, stdout=output)
    said = "waiting" if when_it_appears else "holding"
    held = rig.wait_until(lambda: said in output.read_text(errors="replace"),
                          timeout=START_SECONDS)
    output.unlink()
    if not held:
        raise RuntimeError(f"file_holder could not hold {path}")
    return holder
