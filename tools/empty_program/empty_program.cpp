// empty_program.exe: starts and ends at once; the floor against which the benchmarks
// measure the programs' starts under Wine. A windows-subsystem program like them: a console
// program started through the shell would be given a console first, which they never are.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }
