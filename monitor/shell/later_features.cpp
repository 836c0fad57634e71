// Handlers that the start-up sequence and the controls already call, for features still to
// come; each does nothing until its feature arrives.
#include "monitor/Unit1.h"

namespace monitor {

void TMain::Existujenovjveze1Click(ui::TObject*) {}  // comes with the version check
void TMain::Edit4Change(ui::TObject*) {}             // comes with the settings panel
void TMain::CheckBox6Click(ui::TObject*) {}          // comes with the settings panel
void TMain::Nastaven1Click(ui::TObject*) {}          // comes with the settings panel

}  // namespace monitor
