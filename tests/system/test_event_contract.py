"""The control layer's event-order table on the Windows peers under the real system: each row
runs in a process of its own (closing the main form ends it) and must see what the unit tests
see on the headless back-end."""

from __future__ import annotations


def test_the_windows_peers_keep_every_row_of_the_event_order_table(rig):
    program = rig.build_dir / "tools" / "event_contract" / "event_contract.exe"
    listed = rig.run(program, "--list")
    assert listed.returncode == 0, listed.stderr
    rows = listed.stdout.splitlines()
    assert rows

    broken = []
    for index, name in enumerate(rows):
        result = rig.run(program, str(index), timeout=60)
        if result.returncode != 0:
            broken.append(result.stdout + result.stderr)
    assert not broken, "\n".join(broken)
