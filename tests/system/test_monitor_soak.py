"""A short soak of the monitor (scripts/soak_monitor.py with small counts): after many
deliveries and refreshes through the real downloader, its window still answers, took every
record it was sent and shows the last, and its memory stayed within a generous bound."""

from __future__ import annotations

from scripts.soak_monitor import publish_pages, run_soak, soak_settings

DELIVERIES = 100
REFRESHES = 10
# Far above what a sound monitor grows by here; the full soak run holds it to a few MB.
GROWTH_BOUND_KB = 20 * 1024


def test_many_deliveries_and_refreshes_leave_the_window_answering(rig, monitor, data_server,
                                                                   install_dir, tmp_path):
    publish_pages(install_dir, data_server)
    process = monitor(soak_settings(data_server.url("")))

    soak = run_soak(rig, process.pid, data_server, tmp_path, DELIVERIES, REFRESHES, rounds=2,
                    report=lambda line: None)

    assert soak.problems == []
    assert (soak.delivered, soak.refreshed) == (DELIVERIES, REFRESHES)
    assert all(sample.answer_seconds is not None for sample in soak.samples)
    assert soak.growth_kb() < GROWTH_BOUND_KB, [s.resident_kb for s in soak.samples]
