// A command line as the downloader gets it: the words lose only their quotes and the blanks
// between them, and words quoted and joined again split into the same words.
#include <algorithm>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "fuzz/properties.h"

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::size_t kept(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isBlank(c) && c != '"'; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzz::textOf(data, size);
    const std::vector<std::string> words = common::splitCommandLine(line);

    std::size_t keptInWords = 0;
    std::string quoted;
    for (const std::string& word : words) {
        fuzz::require(!word.empty(), "no word is empty");
        fuzz::require(word.find('"') == std::string::npos, "quotes are never part of a word");
        keptInWords += kept(word);
        quoted += "\"" + word + "\" ";
    }
    fuzz::require(keptInWords == kept(line),
                  "no character but quotes and the blanks between words is lost");
    fuzz::require(common::splitCommandLine(quoted) == words,
                  "the words, each quoted and joined by blanks, split into the same words");
    return 0;
}
