// Handlers that the start-up sequence and the controls already call, for features still to
// come; each does nothing until its feature arrives.
#include "monitor/Unit1.h"

namespace monitor {

void TMain::Existujenovjveze1Click(ui::TObject*) {}  // comes with the version check

}  // namespace monitor
