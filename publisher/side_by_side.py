"""Tasks run side by side, a few at a time, until a common end: the gathering's sources, and the
station files of one source. What has not finished by the end is given up, not waited for."""

from __future__ import annotations

import math
import queue
import threading
import time
from dataclasses import dataclass
from typing import Callable, Generic, TypeVar

T = TypeVar("T")


class Unfinished(Exception):
    """The task had not finished by the end; whatever it finds later is dropped."""

    def __init__(self) -> None:
        super().__init__("nedoběhlo do konce vyhrazeného času")


@dataclass(frozen=True)
class Outcome(Generic[T]):
    value: T | None = None
    error: Exception | None = None  # what the task raised, or Unfinished

    def result(self) -> T:
        """The task's value, or what stopped it raised again."""
        if self.error is not None:
            raise self.error
        return self.value  # type: ignore[return-value]


def _outcome(task: Callable[[], T]) -> Outcome[T]:
    try:
        return Outcome(value=task())
    except Exception as error:  # the caller decides what each failure means
        return Outcome(error=error)


def side_by_side(tasks: list[Callable[[], T]], at_once: int, until: float) -> list[Outcome[T]]:
    """Each task's outcome, in the order given, as it stood at `until` (time.monotonic(), may
    be infinite); a task not started by then never starts. The threads are daemons: one stuck
    where no time-out reaches, in a name lookup, holds neither the run nor the process's end."""
    outcomes: list[Outcome[T]] = [Outcome(error=Unfinished()) for _ in tasks]
    waiting: queue.SimpleQueue[tuple[int, Callable[[], T]]] = queue.SimpleQueue()
    for numbered in enumerate(tasks):
        waiting.put(numbered)
    finished = threading.Condition()
    done = 0

    def work() -> None:
        nonlocal done
        while time.monotonic() < until:
            try:
                index, task = waiting.get_nowait()
            except queue.Empty:
                return
            outcome = _outcome(task)
            with finished:
                outcomes[index] = outcome
                done += 1
                finished.notify()

    for _ in range(min(at_once, len(tasks))):
        threading.Thread(target=work, daemon=True).start()
    with finished:
        finished.wait_for(lambda: done == len(tasks),
                          None if math.isinf(until) else max(0.0, until - time.monotonic()))
        return list(outcomes)
