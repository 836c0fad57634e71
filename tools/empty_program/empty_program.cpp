// empty_program.exe: starts and ends at once; the floor against which the benchmarks
// measure the downloader's start-up under Wine.
int main() { return 0; }
