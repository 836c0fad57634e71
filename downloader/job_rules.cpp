#include "downloader/job_rules.h"

#include "common/cp1250.h"

namespace downloader {

bool isFileJobAddress(std::string_view address, std::string_view endings) {
    // Counted in characters of the code page, the unit the endings list is written in.
    const std::string text = common::utf8ToCp1250(address);
    const std::string list = common::utf8ToCp1250(endings);
    const std::string ending = text.size() > 4 ? text.substr(text.size() - 4) : text;

    const std::size_t examined = list.size() / 4;
    std::size_t start = 0;
    for (std::size_t entry = 1; entry <= examined; ++entry) {
        const auto space = list.find(' ', start);
        const std::string_view candidate = std::string_view(list).substr(
            start, space == std::string::npos ? list.npos : space - start);
        if (candidate == ending) return true;
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return false;
}

FileJobWords scanFileJobWords(const std::vector<std::string>& parameters) {
    const auto word = [&parameters](std::size_t k) -> std::string_view {
        return k >= 1 && k <= parameters.size() ? std::string_view(parameters[k - 1]) : "";
    };
    FileJobWords words;
    for (std::size_t k = 1; k <= parameters.size(); ++k) {
        // The word after "ext" is its argument: it is compared below in this pass, but not
        // examined again in the next.
        if (word(k) == "ext") {
            words.rename = true;
            words.extensionAt = ++k;
        }
        if (word(k) == "runme") words.start = true;
        if (word(k) == "W") {
            words.download = true;
            words.downloadAt = k;
        }
        if (word(k) == "das") {
            words.wait = true;
            words.waitAt = k;
        }
        if (word(k) == "bak") words.backup = true;
    }
    return words;
}

bool isMonitorCaption(std::string_view caption, std::string_view program) {
    const std::string a = common::utf8ToCp1250(caption);
    const std::string b = common::utf8ToCp1250(program);
    return common::equalsIgnoringCase(common::cp1250ToUtf8(a.substr(0, 10)),
                                      common::cp1250ToUtf8(b.substr(0, 10)));
}

}  // namespace downloader
