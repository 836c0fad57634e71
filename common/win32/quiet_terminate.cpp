// The programs have no console, so the C++ runtime's default end for an uncaught exception,
// which prints the exception's demangled type to standard error, shows nobody anything; yet
// it brings the runtime's demangler and printf, a tenth of each program. Defining the handler
// here takes the place of the runtime's own: an uncaught exception still ends the program at
// once. (Every handler of ours catches at the event boundary; this is the last resort.)
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler();

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
