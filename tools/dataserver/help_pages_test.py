"""Tests of the help pages that ship in Data beside the definition files this folder renders: they
open from disk in any browser, their links land on existing anchors, and the index is in Czech
alphabetical order."""

from __future__ import annotations

from html.parser import HTMLParser
from pathlib import Path

import pytest

DATA = Path(__file__).resolve().parents[2] / "Data"
PAGES = ("index.html", "rejstrik.html", "gorlan.html")
# Czech order: letters with a caron (and "ch") are letters of their own; so, in this index, are
# the letters with an acute accent or a ring.
ALPHABET = ("a á b c č d ď e é ě f g h ch i í j k l m n ň o ó p q r ř s š t ť u ú ů v w x y ý z "
            "ž").split()


class Page(HTMLParser):
    def __init__(self, name: str):
        super().__init__()
        self.ids: list[str] = []
        self.links: list[tuple[str, str]] = []  # (address, text)
        self.tags: set[str] = set()
        self.sources: list[str] = []
        self.charset = None
        self._link: str | None = None
        self._text = ""
        self.feed((DATA / name).read_bytes().decode("utf-8"))

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self.tags.add(tag)
        if "id" in attributes:
            self.ids.append(attributes["id"])
        if tag == "meta" and "charset" in attributes:
            self.charset = attributes["charset"]
        self.sources += [attributes[a] for a in ("src", "data", "background") if a in attributes]
        if tag == "a" and "href" in attributes:
            self._link, self._text = attributes["href"], ""

    def handle_data(self, data):
        if self._link is not None:
            self._text += data

    def handle_endtag(self, tag):
        if tag == "a" and self._link is not None:
            self.links.append((self._link, self._text))
            self._link = None


@pytest.fixture(scope="module")
def pages() -> dict[str, Page]:
    return {name: Page(name) for name in PAGES}


def czech_order(term: str) -> list[int]:
    letters, position, key = term.lower(), 0, []
    while position < len(letters):
        letter = "ch" if letters.startswith("ch", position) else letters[position]
        position += len(letter)
        if letter == " ":
            key.append(0)  # a shorter word comes first
        elif letter in ALPHABET:
            key.append(1 + ALPHABET.index(letter))
    return key


@pytest.mark.parametrize("name", PAGES)
def test_page_is_self_contained_utf8(pages, name):
    page = pages[name]
    assert page.charset == "utf-8"
    assert not page.tags & {"script", "link", "iframe", "object", "img"}
    assert page.sources == []
    assert not [address for address, _ in page.links if ":" in address], "no external links"
    assert len(page.ids) == len(set(page.ids)), "anchors are unique"


def test_every_link_lands_on_an_existing_anchor(pages):
    for name, page in pages.items():
        for address, _ in page.links:
            target, _, anchor = address.partition("#")
            target = target or name
            assert target in pages, f"{name}: {address}"
            assert not anchor or anchor in pages[target].ids, f"{name}: {address}"


def test_index_is_in_czech_order_and_leads_into_the_contents(pages):
    entries = [(text, address) for address, text in pages["rejstrik.html"].links
               if address.startswith("index.html#")]
    assert len(entries) > 50
    terms = [text for text, _ in entries]
    assert terms == sorted(terms, key=czech_order)
    # The order the index relies on, spelled out for the letters that differ from plain
    # code-point order.
    assert sorted(["řada", "rýč", "chata", "hora", "čas", "cena", "žal", "zub", "á", "b"],
                  key=czech_order) == ["á", "b", "cena", "čas", "hora", "chata", "rýč", "řada",
                                       "zub", "žal"]


@pytest.mark.parametrize("caption", [
    # the menus
    "Aktualizovat zorbit", "Aktualizovat zdrojová data", "Předpověď počasí", "Graf teplot",
    "Mapa zorbitů", "Teplotní rekordy", "TinyZorbit", "Nastavení", "Uložit nastavení", "Konec",
    "Obsah", "Rejstřík", "Internetový manuál", "Licence", "Je novější verze?", "Portál",
    "Homepage Zorbitu", "Poděkování", "Online zorbity", "O programu....", "Minimální velikost",
    # the settings panel
    "Offline režim", "Při ukončení uložit nastavení", "Po spuštění stáhnout data",
    "Neaktualizovat PočWebCam", "Spouštět minimalizovaně", "Webkamery pouze obnovit, nenačítat "
    "znovu", "Průhlednost", "Při přejezdu myši přes okno zviditelnit", "Okno vždy navrchu",
    "Zjišťovat po spuštění přítomnost nové verze", "Obnovit předchozí zdrojová data",
    "Nastavení Proxy podle MSIE",
    # the command box
    "Ver", "GorlanVer", "Restart", "DelAppINI", "FullEchoOn", "FullEchoOff", "RestoreDataINI",
    "ProxySetup", "Offline", "Online", "WinOrigSize", "Kelmar", "ShowPocasiVariable",
])
def test_contents_explain_every_menu_item_setting_and_command(caption):
    assert f">{caption}<" in (DATA / "index.html").read_text(encoding="utf-8")
