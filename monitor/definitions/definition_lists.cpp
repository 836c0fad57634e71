// The lists of thermometers, pages and data servers, filled from the definition files, and
// the files' dates for the About box.
#include <string>
#include <utility>

#include "common/ini_file.h"
#include "monitor/Unit1.h"

namespace monitor {
namespace {

using EntryKey = std::string (*)(int number);

std::string mainKey(int number) { return std::to_string(number) + "N"; }
std::string serverKey(int number) { return "S" + std::to_string(number); }

// The entries are numbered from 1 without gaps; the first empty name ends the list.
void appendEntries(const common::IniFile& file, const char* section, EntryKey key,
                   ui::TComboBox& list) {
    for (int number = 1;; ++number) {
        std::string name = file.readString(section, key(number), "");
        if (name.empty()) return;
        list.AddItem(std::move(name));
    }
}

}  // namespace

std::string TMain::dataPath(const char* relative) const {
    return services_.files.currentDirectory() + "\\" + relative;
}

// The About box shows the dates the definition files carry, and is where they are kept.
std::string TMain::installedThermometerDefinitionsDate() const {
    return AboutBox->Label11.Caption();
}
std::string TMain::installedPageDefinitionsDate() const { return AboutBox->Label12.Caption(); }

void TMain::fillDefinitionLists() {
    ComboBox1.ClearItems();
    const common::IniFile thermometers(dataPath("Data\\tpl.ini"), services_.files);
    appendEntries(thermometers, "Main", mainKey, ComboBox1);
    AboutBox->Label11.SetCaption(thermometers.readString("Main", "D", kUnknownDate));

    ComboBox2.ClearItems();
    const common::IniFile pages(dataPath("Data\\pwc.ini"), services_.files);
    appendEntries(pages, "Main", mainKey, ComboBox2);
    AboutBox->Label12.SetCaption(pages.readString("Main", "D", kUnknownDate));

    server.ClearItems();
    appendEntries(thermometers, "Servery", serverKey, server);
    AboutBox->Label15.SetCaption(thermometers.readString("Servery", "D", kUnknownDate));
}

}  // namespace monitor
