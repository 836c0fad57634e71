// The commands that only show a message.
#include <string>

#include "common/addresses.h"
#include "downloader/Unit1.h"

namespace downloader {
namespace {

using Icon = sys::MessageBoxes::Icon;

const std::string kHelpText =
    std::string(
        "Seznam parametrů:\n"
        "ver      Zobrazí informaci o verzi\n"
        "help     Zobrazí toto okno\n"
        "nast     Nastavení (zatím jen proxy)\n"
        "proxy   Automatická detekce proxy\n"
        "\n"
        "Ukázky použití:\n") +
    "gorlan " + common::kDefaultDataServer + "soubor.txt W vysledek.txt\n" + "gorlan " +
    common::kDefaultDataServer + "program.zip W program.new runme ext exe bak das 5000\n" +
    "Více viz dokument Data/gorlan.html";

}  // namespace

void TMain::showVersion() {
    services_.boxes.show(std::string("Verze: ") + kVersion + "\n8. 1. 2005", "Informace o verzi",
                         Icon::Information);
}

void TMain::showHelp() { services_.boxes.show(kHelpText, "Nápověda", Icon::Information); }

void TMain::showMissingParameterWarning() {
    services_.boxes.show(
        "Program Gorlan prosím spouštějte s minimálně jedním parametrem, kterým by měla být "
        "přesná internetová adresa (URL) požadovaného textového souboru.\n\n"
        "Seznam parametrů zobrazíte napsáním \"gorlan help\" (bez uvozovek)",
        "Upozornění", Icon::Error);
}

}  // namespace downloader
