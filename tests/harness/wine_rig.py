"""Runs the Windows programs under Wine on a private X display, for system tests.

One rig per test run: a private WINEPREFIX (booted once), an Xvfb display of its own and a
persistent wineserver, so that each program starts in milliseconds. Every process the rig
starts is remembered by PID and stopped in close(), whatever the tests did.
"""

from __future__ import annotations

import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

WINE64 = Path("/usr/lib/wine/wine64")
# The Mono and Gecko installers would otherwise prompt at the first boot.
DLL_OVERRIDES = "mscoree,mshtml="
# The dialog font resolves to Tahoma, which is not installed; DejaVu Sans stands in and is too
# wide for the designed captions. Its condensed cut is about as wide as Tahoma.
FONT_REPLACEMENTS = "\r\n".join([
    "REGEDIT4", "", r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]",
    *(f'"{face}"="DejaVu Sans Condensed"' for face in ("Tahoma", "MS Shell Dlg", "MS Sans Serif")),
    ""])


def windows_path(path: Path) -> str:
    """The path as a Wine program sees it: the Unix root is drive Z:."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


class WineRig:
    def __init__(self, build_dir: Path, work_dir: Path | None = None, display: str | None = None):
        """work_dir keeps the prefix (booted only when new); display, when given, is used
        instead of a private Xvfb."""
        self.build_dir = Path(build_dir)
        self._own_work_dir = work_dir is None
        self.work_dir = Path(work_dir or tempfile.mkdtemp(prefix="zorbit-wine-"))
        self.prefix = self.work_dir / "prefix"
        self.home = self.work_dir / "home"
        self.home.mkdir(parents=True, exist_ok=True)
        self.display = display
        self._xvfb: subprocess.Popen | None = None
        self._children: list[subprocess.Popen] = []

    # --- lifetime -----------------------------------------------------------------------

    def open(self) -> "WineRig":
        try:
            if self.display is None:
                self._start_xvfb()
            if not (self.prefix / "system.reg").exists():
                self._boot_prefix()
            self._spawn(["wineserver", "-p"], wait=True)
        except BaseException:
            self.close()
            raise
        return self

    def close(self) -> None:
        for child in reversed(self._children):
            _stop(child)
        self._children.clear()
        if self.prefix.exists():
            subprocess.run(["wineserver", "-k"], env=self.env(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30, check=False)
        if self._xvfb is not None:
            _stop(self._xvfb)
            self._xvfb = None
        if self._own_work_dir:
            shutil.rmtree(self.work_dir, ignore_errors=True)

    def __enter__(self) -> "WineRig":
        return self.open()

    def __exit__(self, *exc) -> None:
        self.close()

    # --- running programs ---------------------------------------------------------------

    def env(self, extra: dict[str, str] | None = None) -> dict[str, str]:
        """A clean environment: no proxy variables, no user settings, Czech ANSI code page."""
        env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": str(self.home),
            "WINEPREFIX": str(self.prefix),
            "WINEDLLOVERRIDES": DLL_OVERRIDES,
            "WINEDEBUG": "-all",
            "LANG": "cs_CZ.UTF-8",
            "LC_ALL": "cs_CZ.UTF-8",
        }
        if self.display:
            env["DISPLAY"] = self.display
        env.update(extra or {})
        return env

    def command(self, exe: Path, *args: str) -> list[str]:
        wine = str(WINE64) if WINE64.exists() else "wine"
        return [wine, str(exe), *args]

    def run(self, exe: Path, *args: str, timeout: float = 30, cwd: Path | None = None,
            env: dict[str, str] | None = None) -> subprocess.CompletedProcess:
        """Runs a program to its end and returns its exit code and output (UTF-8 text).

        Output goes through files, not pipes: Wine's own service processes, started by the
        first program, inherit the handles and would keep a pipe open for ever.
        """
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            child = self._spawn(self.command(exe, *args), cwd=cwd, env=env, output=(out, err))
            try:
                child.wait(timeout=timeout)
            finally:
                self.stop(child)
            stdout, stderr = (_read_text(stream) for stream in (out, err))
        return subprocess.CompletedProcess(child.args, child.returncode, stdout, stderr)

    def start(self, exe: Path, *args: str, cwd: Path | None = None,
              env: dict[str, str] | None = None, stdout: Path | None = None) -> subprocess.Popen:
        """Starts a program and leaves it running; close() stops it if the test does not.
        With `stdout`, the program's standard output goes to that file."""
        if stdout is None:
            return self._spawn(self.command(exe, *args), cwd=cwd, env=env)
        with open(stdout, "wb") as output:
            return self._spawn(self.command(exe, *args), cwd=cwd, env=env,
                               output=(output, subprocess.DEVNULL))

    def stop(self, child: subprocess.Popen) -> None:
        """Stops a program that start() started, now rather than at close()."""
        _stop(child)
        if child in self._children:
            self._children.remove(child)

    def stop_programs_under(self, directory: Path | str) -> None:
        """Stops the programs that run from executables inside `directory` (a Unix folder, or
        a Windows one as text), whoever started them: a program started through the shell by a Windows program is no child of ours
        (Wine gives it a session of its own). The shell may bring a program up a moment after
        the one that asked for it has gone, so the sweep goes on until a moment passes with
        nothing to stop; a program still starting is matched by its loader's arguments."""
        folder = windows_path(directory) if isinstance(directory, Path) else directory
        prefix = (folder + "\\").encode().lower()
        quiet_since = time.monotonic()
        deadline = quiet_since + 10
        while time.monotonic() - quiet_since < 0.5 and time.monotonic() < deadline:
            if _kill_programs_with_prefix(prefix):
                quiet_since = time.monotonic()
            time.sleep(0.1)

    def wait_until(self, condition, timeout: float = 10, interval: float = 0.1):
        """Polls until condition() gives a true value, and returns it; None on time-out."""
        deadline = time.monotonic() + timeout
        while True:
            result = condition()
            if result or time.monotonic() >= deadline:
                return result or None
            time.sleep(interval)

    def screenshot(self, target: Path, bounds: list[int] | None = None) -> Path:
        """The whole screen, or the part of it in `bounds` (left, top, width, height: a
        top-level window's bounds as the probe gives them)."""
        crop = []
        if bounds:
            left, top, width, height = bounds
            crop = ["-crop", f"{width}x{height}+{left}+{top}", "+repage"]
        target.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-display", self.display, "-window", "root", *crop, str(target)],
                       check=True, timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return target

    def xdotool(self, *args: str) -> str:
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                                text=True, timeout=30, check=True)
        return result.stdout

    # --- internals ----------------------------------------------------------------------

    def _spawn(self, command: list[str], cwd: Path | None = None,
               env: dict[str, str] | None = None, output=(subprocess.DEVNULL, subprocess.DEVNULL),
               wait: bool = False) -> subprocess.Popen:
        child = subprocess.Popen(command, cwd=cwd, env=self.env(env), stdin=subprocess.DEVNULL,
                                 stdout=output[0], stderr=output[1], start_new_session=True)
        self._children.append(child)
        if wait:
            child.wait(timeout=60)
        return child

    def _start_xvfb(self) -> None:
        read_end, write_end = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "1024x768x24"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not report a display")
        self.display = f":{number}"

    def _boot_prefix(self) -> None:
        with tempfile.TemporaryFile() as err:
            boot = subprocess.run(["wineboot", "-i"], env=self.env(), stdout=subprocess.DEVNULL,
                                  stderr=err, timeout=180, check=False)
            fonts = self.work_dir / "fonts.reg"
            fonts.write_text(FONT_REPLACEMENTS)
            imported = self.run(Path("reg"), "import", windows_path(fonts), timeout=60)
            # The registry, the replacements included, reaches the disk when the boot's
            # wineserver ends.
            subprocess.run(["wineserver", "-w"], env=self.env(), timeout=120, check=False)
            if not (self.prefix / "system.reg").exists():
                raise RuntimeError(f"wineboot failed ({boot.returncode}): {_read_text(err)[-2000:]}")
        if imported.returncode != 0:
            raise RuntimeError(f"the font replacements were refused: {imported.stderr[-2000:]}")


def _read_text(stream) -> str:
    stream.seek(0)
    return stream.read().decode("utf-8", errors="replace")


def _stop(child: subprocess.Popen) -> None:
    """Stops a child and its whole session (Wine's loaders fork), by PID."""
    if child.poll() is None:
        try:
            os.killpg(child.pid, signal.SIGTERM)
            child.wait(timeout=5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            child.wait(timeout=5)


def command_lines():
    """(pid, arguments joined by NULs) of every process of the machine; one that ends while
    read is left out."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            yield int(entry.name), (entry / "cmdline").read_bytes()
        except OSError:
            continue


def _kill_programs_with_prefix(prefix: bytes) -> bool:
    """Kills every process with an argument that begins with `prefix`; whether there was one."""
    killed = False
    for pid, command_line in command_lines():
        if b"\0" + prefix in b"\0" + command_line.lower():
            try:
                os.kill(pid, signal.SIGKILL)
                killed = True
            except ProcessLookupError:
                pass
    return killed
