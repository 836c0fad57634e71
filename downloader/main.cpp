// Gorlan: the downloader's entry point. One command per start; nothing is shown but the
// command's message boxes, so the form needs no window of its own (creating one would double
// the start-up time under Wine).
#include <iterator>

#include "common/command_line.h"
#include "downloader/Unit1.h"
#include "sys/win32/command_line.h"
#include "sys/win32/services.h"

int main() {
    sys::win32::Win32Services system;
    const std::vector<std::string> words = common::splitCommandLine(sys::win32::rawCommandLine());
    std::vector<std::string> parameters(words.empty() ? words.end() : std::next(words.begin()),
                                        words.end());
    downloader::TMain form(
        {system.http, system.files, system.shell, system.windows, system.clipboard, system.registry,
         system.clock, system.messageBoxes, system.signatures},
        std::move(parameters));
    form.FormCreate();
    return 0;
}
