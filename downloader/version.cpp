// The downloader's version, as the build sets it.
#include "downloader/Unit1.h"

namespace downloader {

const char kVersion[] = ZORBIT_PROGRAM_VERSION;

}  // namespace downloader
