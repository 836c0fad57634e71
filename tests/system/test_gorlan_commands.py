"""The downloader started by hand: its boxes, its settings file, and how the first word
decides what it does."""

from __future__ import annotations

import re

import pytest

from harness.ini_text import read_ini

VERSION = "1.1.1.0"
WARNING = ("Program Gorlan prosím spouštějte s minimálně jedním parametrem, kterým by měla být "
           "přesná internetová adresa (URL) požadovaného textového souboru.\n\n"
           'Seznam parametrů zobrazíte napsáním "gorlan help" (bez uvozovek)')
HELP_HEAD = "\n".join([
    "Seznam parametrů:",
    "ver      Zobrazí informaci o verzi",
    "help     Zobrazí toto okno",
    "nast     Nastavení (zatím jen proxy)",
    "proxy   Automatická detekce proxy",
    "",
    "Ukázky použití:",
])
# The server in the two examples is the program's own choice.
HELP = (re.escape(HELP_HEAD) + r"\ngorlan \S*soubor\.txt W vysledek\.txt"
        r"\ngorlan \S+\.zip W \S+\.new runme ext exe bak das 5000\n"
        + re.escape("Více viz dokument Data/gorlan.html"))


@pytest.mark.parametrize("args,caption,text,icon", [
    (["ver"], "Informace o verzi", re.escape(f"Verze: {VERSION}\n8. 1. 2005"), "information"),
    (["help"], "Nápověda", HELP, "information"),
    ([], "Upozornění", re.escape(WARNING), "stop"),
], ids=["ver", "help", "no parameter"])
def test_box_commands_write_the_version_first(gorlan, gorlan_ini, args, caption, text, icon):
    ini = gorlan_ini(Verze="0.0.0.1", Mine="kept")
    while_open = {}
    process = gorlan.start(*args)

    box = gorlan.answer(process, caption, before_answer=lambda: while_open.update(read_ini(ini)))

    assert box is not None, f"no box {caption!r}"
    assert re.fullmatch(text, box["text"]), box["text"]
    assert box["icon"] == icon and box["buttons"] == ["OK"]
    assert while_open["Main"]["Verze"] == VERSION
    assert read_ini(ini)["Main"]["Mine"] == "kept"


def test_url_setting_makes_a_bare_start_silent(gorlan, gorlan_ini):
    ini = gorlan_ini(URL="cokoliv")
    gorlan.run()
    assert read_ini(ini)["Main"]["Verze"] == VERSION


@pytest.mark.parametrize("content", [None, "[Jine]\r\nKlic=1\r\n"], ids=["no file", "no Main"])
def test_any_start_leaves_the_version_in_main(gorlan, install_dir, content):
    ini = install_dir / "gorlan.ini"
    if content is not None:
        ini.write_text(content, newline="")

    assert gorlan.answer(gorlan.start("ver"), "Informace o verzi") is not None

    sections = read_ini(ini)
    assert sections["Main"]["Verze"] == VERSION
    if content is not None:
        assert sections["Jine"] == {"Klic": "1"}


def test_unwritable_settings_end_the_start_before_the_command(gorlan, install_dir):
    # A folder of that name stands in for a file that cannot be written: Wine lets root
    # write a read-only file.
    (install_dir / "gorlan.ini").mkdir()
    # The process ends after this one box, so the version box never came.
    box = gorlan.answer(gorlan.start("ver"), "Gorlan")
    assert box is not None and box["icon"] == "stop" and box["text"]


@pytest.mark.parametrize("ending,file_endings,kind", [
    (".txt", None, "text"),
    (".exe", None, "file"),
    (".EXE", None, "text"),
    ("jpeg", None, "file"),
    ("JPEG", None, "text"),
    (".txt", ".ab .txt", "file"),
    # Only the first length/4 entries count; two blanks make an empty entry.
    (".txt", ".ab  .txt", "text"),
    (".txt", ".t .tx", "text"),
])
def test_address_ending_decides_the_job(gorlan, gorlan_ini, data_server, receivers, ending,
                                        file_endings, kind):
    gorlan_ini(**({} if file_endings is None else {"ASCII": file_endings}))
    receiver = receivers()
    document = b"Teplota 21"

    # A file job without "W" has nothing to do.
    gorlan.run(data_server.url(f"bytes?hex={document.hex()}&f={ending}"))

    assert receiver.deliveries() == ([document] if kind == "text" else [])


@pytest.mark.parametrize("args,outlet", [
    (["VER"], "window"),
    (["Help"], "window"),
    (["aktpl"], "window"),
    (["aktpl", ""], "window"),
    (["aktpl", "\\zorbit2.exe", "navic"], "clipboard"),
])
def test_words_that_are_no_commands_are_addresses(gorlan, gorlan_ini, data_server, receivers,
                                                  clipboard, args, outlet):
    # The data server answers requests in proxy form, so a bare word is a host it serves:
    # its portal page links back to the host asked for.
    gorlan_ini(IP="127.0.0.1", Port=str(data_server.port))
    receiver = receivers()

    gorlan.run(*args)

    arrived = receiver.deliveries() if outlet == "window" else [clipboard()]
    assert len(arrived) == 1 and arrived[0] is not None
    assert f"http://{args[0]}/".lower().encode() in arrived[0].lower()
