// Where the readings cycle hands over to the self-update: the tick's watch over update
// downloads and the handling of a delivered version record. They belong to the maintenance
// subsystem; until it exists they do nothing.
#include "monitor/Unit1.h"

namespace monitor {

void TMain::watchSelfUpdate() {}

void TMain::handleVersionRecord() {}

}  // namespace monitor
