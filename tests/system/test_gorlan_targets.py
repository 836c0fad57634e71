"""Targets that cannot be written, here in a folder that does not exist: nothing is written
anywhere and the command ends, quietly for a text job, with the connection error box for a
file job."""

from __future__ import annotations

import pytest

from harness.folder_state import names_in
from harness.gorlan_process import ENDS_WITHIN


@pytest.mark.parametrize("path,target,caption", [
    ("bytes?hex=6e696b616d", "missing\\dokument.txt", None),
    ("soft/balik.zip", "missing\\x.new", "Chyba připojení"),
], ids=["text job", "file job"])
def test_target_in_a_missing_folder_is_not_written(gorlan, gorlan_ini, install_dir,
                                                   data_server, path, target, caption):
    gorlan_ini()
    data_server.publish("soft/balik.zip", b"archiv")
    before = names_in(install_dir)

    process = gorlan.start(data_server.url(path), "W", target)
    # A box would hold the process: without one it ends by itself.
    box = None if caption is None else gorlan.answer(process, caption)
    process.wait(timeout=ENDS_WITHIN)

    if caption is not None:
        assert box is not None, f"no box {caption!r}"
        assert box["icon"] == "stop" and box["text"] and box["buttons"] == ["OK"]
    assert names_in(install_dir) == before
