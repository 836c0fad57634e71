// The rules by which the downloader reads its command line: job kinds, file-job words, and
// which windows and controls are the monitor's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace downloader {

// Whether an address names a file (a file job) rather than a text document: its last four
// characters equal one of the first ⌊L/4⌋ space-separated entries of the endings list, L being
// the list's length, compared with regard to case.
bool isFileJobAddress(std::string_view address, std::string_view endings);

// What the words of a file job ask for. Positions count parameters from 1.
struct FileJobWords {
    bool download = false;  // W
    std::size_t downloadAt = 0;
    bool wait = false;  // das
    std::size_t waitAt = 0;
    bool rename = false;  // ext
    std::size_t extensionAt = 0;
    bool start = false;   // runme
    bool backup = false;  // bak
};

// `parameters` are the command line's words from parameter 1 on.
FileJobWords scanFileJobWords(const std::vector<std::string>& parameters);

// A caption belongs to the monitor when its first ten characters equal those of `program`,
// ignoring case (so a shorter `program` must match the whole caption).
bool isMonitorCaption(std::string_view caption, std::string_view program);

}  // namespace downloader
