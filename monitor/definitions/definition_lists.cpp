// The lists of thermometers, pages and data servers, filled from the definition files, and
// the files' dates for the About box.
#include <string>
#include <utility>
#include <vector>

#include "common/ini_file.h"
#include "monitor/Unit1.h"

namespace monitor {
namespace {

using EntryKey = std::string (*)(int number);

std::string mainKey(int number) { return std::to_string(number) + "N"; }
std::string serverKey(int number) { return "S" + std::to_string(number); }

// The entries are numbered from 1 without gaps; the first empty name ends the list. A list
// can hold thousands of entries, so the section is read once and the list filled at once.
void appendEntries(const common::IniValues& file, const char* section, EntryKey key,
                   ui::TComboBox& list) {
    const common::IniSectionValues entries = file.section(section);
    std::vector<std::string> names;
    for (int number = 1;; ++number) {
        std::string name = entries.readString(key(number), "");
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    list.AddItems(std::move(names));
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

// Each list is emptied before its file is read, so that a file that cannot be read leaves
// the list empty.
void TMain::fillDefinitionLists() {
    ComboBox1.ClearItems();
    const common::IniValues thermometers =
        common::IniFile(dataPath("Data\\tpl.ini"), services_.files).read();
    appendEntries(thermometers, "Main", mainKey, ComboBox1);
    AboutBox->Label11.SetCaption(thermometers.readString("Main", "D", kUnknownDate));

    ComboBox2.ClearItems();
    const common::IniValues pages =
        common::IniFile(dataPath("Data\\pwc.ini"), services_.files).read();
    appendEntries(pages, "Main", mainKey, ComboBox2);
    AboutBox->Label12.SetCaption(pages.readString("Main", "D", kUnknownDate));

    server.ClearItems();
    appendEntries(thermometers, "Servery", serverKey, server);
    AboutBox->Label15.SetCaption(thermometers.readString("Servery", "D", kUnknownDate));
}

}  // namespace monitor
