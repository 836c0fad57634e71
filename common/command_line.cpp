/*
 * Splits a command line into words by skipping blanks and toggling a quoted state at each double
 * quote, which is left out of the word.
 */
#include "common/command_line.h"

namespace common {

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && isCommandLineBlank(line[pos])) ++pos;
        if (pos >= line.size()) break;
        std::string word;
        bool quoted = false;
        // Set once any quote is seen, so that a word made only of quotes, such as "", is dropped.
        bool sawQuote = false;
        for (; pos < line.size() && (quoted || !isCommandLineBlank(line[pos])); ++pos) {
            if (line[pos] == '"') {
                quoted = !quoted;
                sawQuote = true;
            } else {
                word += line[pos];
            }
        }
        // An empty pair of quotes is no word at all.
        if (!word.empty() || !sawQuote) words.push_back(std::move(word));
    }
    return words;
}

}  // namespace common
