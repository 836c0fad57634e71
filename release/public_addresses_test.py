"""Which addresses a release for the public may point at (scripts/public_addresses.py)."""

from __future__ import annotations

import dataclasses

import pytest

from scripts import make_release
from scripts.public_addresses import refusal


@pytest.mark.parametrize("address, why", [
    ("https://zorbit.cz/", None),
    ("https://data.zorbit.eu:8443/soubory/", None),
    ("https://www.zorbit.cz./", None),
    ("https://8.8.8.8/", None),
    ("https://[2606:4700:4700::1111]/", None),
    ("http://zorbit.cz/", "not https"),
    ("ftp://zorbit.cz/", "not https"),
    ("https://127.0.0.1:8765/", "a loopback address"),
    ("https://127.1/", "a loopback address"),
    ("https://2130706433/", "a loopback address"),
    ("https://0x7f.0.0.1/", "a loopback address"),
    ("https://[::1]/", "a loopback address"),
    ("https://[::ffff:127.0.0.1]/", "a loopback address"),
    ("https://0.0.0.0/", "an unspecified address"),
    ("https://[::]/", "an unspecified address"),
    ("https://169.254.169.254/", "a link-local address"),
    ("https://[fe80::1]/", "a link-local address"),
    ("https://10.0.0.8/", "a private address"),
    ("https://172.16.5.4/", "a private address"),
    ("https://192.168.1.10/data/", "a private address"),
    ("https://[fd12:3456::1]/", "a private address"),
    ("https://100.64.0.1/", "not a global address"),
    ("https://224.0.0.1/", "a multicast address"),
    ("https://1.2.3.4.5/", "not a valid address"),
    ("https://localhost/", "a name without a dot"),
    ("https://zorbit.localhost/", "a name under .localhost, which the public cannot reach"),
    ("https://LOCALHOST./", "a name without a dot"),
    ("https://server/", "a name without a dot"),
    ("https://nas.local/", "a name under .local, which the public cannot reach"),
    ("https://data.internal/", "a name under .internal, which the public cannot reach"),
    ("https://router.home.arpa/", "a name under .home.arpa, which the public cannot reach"),
    ("https://zorbit.example/", "a name under .example, which the public cannot reach"),
])
def test_a_public_release_points_only_at_public_https_addresses(address, why):
    assert refusal(address) == why


def test_a_public_release_names_each_setting_that_points_elsewhere(tmp_path):
    settings = make_release.Settings(
        monitor_version="1.0.1.0", downloader_version="1.1.1.0", publisher="Tým Zorbit",
        copyright="© 2026 Tým Zorbit", license="Freeware", homepage="https://zorbit.cz/",
        download_base="http://zorbit.cz/soubory/",
        data_servers=["https://data.zorbit.cz/", "https://192.168.1.2/"], icon=tmp_path,
        installation_folder=tmp_path, size_limits={})
    with pytest.raises(make_release.ReleaseError) as refused:
        make_release.check_public(settings)
    message = str(refused.value)
    assert "ZORBIT_DOWNLOAD_BASE http://zorbit.cz/soubory/ (not https)" in message
    assert "ZORBIT_DATA_SERVERS https://192.168.1.2/ (a private address)" in message
    assert "ZORBIT_MAKER_SITE" not in message and "data.zorbit.cz" not in message
    make_release.check_public(dataclasses.replace(
        settings, download_base="https://zorbit.cz/soubory/",
        data_servers=["https://data.zorbit.cz/"]))
