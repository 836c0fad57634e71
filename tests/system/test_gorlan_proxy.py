"""The proxy: text jobs go through the one named in gorlan.ini, and "proxy"/"nast" take it
from the user's Internet settings in the registry."""

from __future__ import annotations

import pytest

from harness.ini_text import read_ini
from harness.tinyproxy import Tinyproxy

INTERNET_SETTINGS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings"
DONE = "Nastavení proběhlo úspěšně\n"
NO_ADDRESS = "Proxy server je zapnut, ale adresa není zadána"


@pytest.fixture
def tinyproxy(tmp_path):
    proxy = Tinyproxy(tmp_path)
    yield proxy
    proxy.stop()


@pytest.fixture
def internet_settings(rig):
    """Sets the proxy values of the user's Internet settings; the prefix has none of its own,
    so none are left afterwards."""
    def reg(operation: str, *args: str) -> None:
        result = rig.run("reg.exe", operation, INTERNET_SETTINGS, *args, timeout=60)
        # Deleting a value that is not there fails, and is fine.
        assert result.returncode == 0 or operation == "delete", result.stdout

    def put(name: str, kind: str, value) -> None:
        if value is None:
            reg("delete", "/v", name, "/f")
        else:
            reg("add", "/v", name, "/t", kind, "/d", str(value), "/f")

    yield put
    for name in ("ProxyEnable", "ProxyServer"):
        reg("delete", "/v", name, "/f")


def test_text_job_goes_through_the_proxy(gorlan, gorlan_ini, data_server, receivers, tinyproxy):
    gorlan_ini(IP="127.0.0.1", Port=str(tinyproxy.port))
    receiver = receivers()
    url = data_server.url("online/praha.php?t=1700000000")

    gorlan.run(url)

    assert len(receiver.deliveries()) == 1
    assert f"GET {url} HTTP/1.1" in tinyproxy.requests()


@pytest.mark.parametrize("command,enable,server,text,ip,port", [
    ("proxy", 0, None, DONE + "Proxy server není používán", "", "0"),
    ("nast", 0, "myproxy:8080", DONE + "Proxy server není používán", "", "0"),
    ("proxy", 1, "myproxy:8080", DONE + "Proxy server je nastaven:\nIP: myproxy\nPort: 8080",
     "myproxy", "8080"),
    ("nast", 1, "myproxy:8080", DONE + "Proxy server je nastaven:\nIP: myproxy\nPort: 8080",
     "myproxy", "8080"),
    ("proxy", 1, "myproxy:3128:x", DONE + "Proxy server je nastaven:\nIP: myproxy\nPort: 3128",
     "myproxy", "3128"),
    ("proxy", 1, "", NO_ADDRESS, "", "0"),
    ("nast", 1, None, NO_ADDRESS, "", "0"),
])
def test_proxy_setting_is_taken_from_the_registry(gorlan, gorlan_ini, internet_settings, command,
                                                  enable, server, text, ip, port):
    ini = gorlan_ini(IP="stary.proxy", Port="1234")
    internet_settings("ProxyEnable", "REG_DWORD", enable)
    internet_settings("ProxyServer", "REG_SZ", server)
    while_open = {}

    # The process ends after this one box: no error box follows it.
    box = gorlan.answer(gorlan.start(command), "Nápověda",
                        before_answer=lambda: while_open.update(read_ini(ini)["Main"]))

    assert box is not None and box["text"] == text and box["icon"] == "information"
    assert (while_open["IP"], while_open["Port"]) == ("stary.proxy", "1234")
    settings = read_ini(ini)["Main"]
    assert (settings["IP"], settings["Port"]) == (ip, port)


@pytest.mark.parametrize("enable,server", [
    (None, "myproxy:8080"),
    ("1", "myproxy:8080"),
    (1, "myproxy"),
    (1, "http=a.proxy:8080;https=b.proxy:8443"),
], ids=["enable missing", "enable as text", "no port", "per protocol"])
def test_unreadable_proxy_setting_ends_in_the_error_box(gorlan, gorlan_ini, internet_settings,
                                                        enable, server):
    ini = gorlan_ini(IP="stary.proxy", Port="1234")
    internet_settings("ProxyEnable", "REG_SZ" if isinstance(enable, str) else "REG_DWORD", enable)
    internet_settings("ProxyServer", "REG_SZ", server)

    box = gorlan.answer(gorlan.start("proxy"), "Gorlan")

    assert box is not None and box["icon"] == "stop" and box["text"]
    settings = read_ini(ini)["Main"]
    assert (settings["IP"], settings["Port"]) == ("stary.proxy", "1234")
