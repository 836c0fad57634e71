// The downloader's reading of its command line: the first line is the list of file endings
// from gorlan.ini, the second a command line, the rest a window caption.
#include <algorithm>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/cp1250.h"
#include "downloader/job_rules.h"
#include "fuzz/properties.h"

namespace {

using downloader::FileJobWords;

bool hasWord(const std::vector<std::string>& parameters, std::string_view word) {
    return std::find(parameters.begin(), parameters.end(), word) != parameters.end();
}

// Positions count from 1.
bool wordAt(const std::vector<std::string>& parameters, std::size_t at, std::string_view word) {
    // Example: at 1 checks parameters[0]; at 0 or beyond the size is never a match.
    return at >= 1 && at <= parameters.size() && parameters[at - 1] == word;
}

// Each word the scanner reports must be backed by that word in the parameters at the position it
// gives, or at least somewhere in them.
void requireFileJobWords(const std::vector<std::string>& parameters) {
    const FileJobWords words = downloader::scanFileJobWords(parameters);
    fuzz::require(!words.download || wordAt(parameters, words.downloadAt, "W"),
                  "a download is asked for by a W where it says");
    fuzz::require(!words.wait || wordAt(parameters, words.waitAt, "das"),
                  "a wait is asked for by a das where it says");
    fuzz::require(!words.rename || wordAt(parameters, words.extensionAt - 1, "ext"),
                  "the extension follows its ext");
    fuzz::require(!words.start || hasWord(parameters, "runme"), "no start without a runme");
    fuzz::require(!words.backup || hasWord(parameters, "bak"), "no backup without a bak");
}

// Lengths are measured in code-page bytes, one per character, so the prefix check runs only when
// the address has at least four characters whose ending could decide the result.
void requireFileJobAddress(std::string_view address, std::string_view endings) {
    const bool fileJob = downloader::isFileJobAddress(address, endings);
    if (common::utf8ToCp1250(address).size() >= 4) {
        fuzz::require(downloader::isFileJobAddress("http://server/" + std::string(address),
                                                   endings) == fileJob,
                      "only the address's last four characters count");
    }
    // A listed ending that is added must not take file-job status away.
    if (fileJob) {
        fuzz::require(downloader::isFileJobAddress(address, std::string(endings) + " .xyz"),
                      "more endings listed keep an address a file's");
    }
}

// Three properties of the caption comparison: every caption matches itself, swapping the two
// arguments never changes the result, and once a caption has ten characters, text appended after
// them is ignored.
void requireMonitorCaption(std::string_view caption, std::string_view program) {
    const bool monitor = downloader::isMonitorCaption(caption, program);
    fuzz::require(downloader::isMonitorCaption(caption, caption),
                  "a caption is the monitor's when it names the program");
    fuzz::require(downloader::isMonitorCaption(program, caption) == monitor,
                  "captions are compared both ways alike");
    // Appending is only neutral once the first ten characters are already fixed, hence the length
    // guard.
    if (common::utf8ToCp1250(caption).size() >= 10) {
        fuzz::require(
            downloader::isMonitorCaption(std::string(caption) + " - Zorbit", program) == monitor,
            "only a caption's first ten characters count");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::textOf(data, size);
    const std::string_view endings = fuzz::takeLine(rest);
    const std::string_view line = fuzz::takeLine(rest);
    const std::string_view caption = rest;

    // The first word is the program itself and is dropped from the parameters; an empty line gives
    // no parameters.
    const std::vector<std::string> words = common::splitCommandLine(line);
    const std::vector<std::string> parameters(words.begin() + (words.empty() ? 0 : 1), words.end());
    requireFileJobWords(parameters);

    // With no parameters, the whole line stands in as the address so the address rules still get
    // input.
    const std::string address = parameters.empty() ? std::string(line) : parameters.front();
    requireFileJobAddress(address, endings);
    // The caption is compared both with the program's name and with the address, so both kinds of
    // second argument are covered.
    requireMonitorCaption(caption, "Zorbit2");
    requireMonitorCaption(caption, address);
    return 0;
}
