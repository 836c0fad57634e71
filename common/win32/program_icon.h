// The resource number of the programs' icon, which their resource scripts and the window
// class share. A macro, as the resource compiler reads this file too.
#pragma once

#define ZORBIT_PROGRAM_ICON 1
