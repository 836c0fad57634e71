// Code page 1250 both ways: any bytes survive the trip through UTF-8, and any text, malformed
// UTF-8 included, converts to the code page.
#include <algorithm>
#include <string>

#include "common/cp1250.h"
#include "fuzz/properties.h"

// Each byte of the input is read once as a code page 1250 byte, then all the bytes are read again
// as UTF-8 text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::textOf(data, size);

    const std::string utf8 = common::cp1250ToUtf8(input);
    // utf8Length gives nothing for malformed text, so this holds only when the UTF-8 is
    // well-formed and has exactly one character per input byte, e.g. three bytes give three
    // characters.
    fuzz::require(fuzz::utf8Length(utf8) == input.size(),
                  "each byte of the code page is one well-formed character");
    fuzz::require(common::utf8ToCp1250(utf8) == input,
                  "code page -> UTF-8 -> code page is identity");

    // Lowering is applied once here and again in the loop below, so any byte whose lower-case form
    // would lower further is a finding.
    std::string lowered(input);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
        return static_cast<char>(common::cp1250ToLower(static_cast<unsigned char>(c)));
    });
    for (const char c : lowered) {
        const auto byte = static_cast<unsigned char>(c);
        fuzz::require(common::cp1250ToLower(byte) == byte, "a lower-case letter stays as it is");
    }
    fuzz::require(common::equalsIgnoringCase(utf8, common::cp1250ToUtf8(lowered)),
                  "a text equals its lower-case form, ignoring case");

    const std::string cp1250 = common::utf8ToCp1250(input);
    // Well-formed UTF-8 is checked by its exact character count; malformed text only by a bound,
    // since invalid sequences may be dropped or replaced.
    if (const auto characters = fuzz::utf8Length(input)) {
        fuzz::require(cp1250.size() == *characters, "one byte per character of well-formed UTF-8");
    } else {
        fuzz::require(cp1250.size() <= input.size(), "malformed UTF-8 gives at most a byte a byte");
    }
    fuzz::require(common::equalsIgnoringCase(input, input),
                  "any text equals itself, ignoring case");
    return 0;
}
