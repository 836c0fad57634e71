// A manifest published beside a program: one that is accepted is written by the signing tool
// in exactly one way, so writing its fields again gives back the same bytes.
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "common/update_manifest.h"
#include "fuzz/properties.h"

namespace {

std::string lowerHex(std::span<const std::uint8_t> bytes) {
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    const std::optional<common::UpdateManifest> manifest = common::parseUpdateManifest(text);
    if (!manifest) return 0;

    const std::string signedLines = "name=" + manifest->name + "\nversion=" + manifest->version +
                                    "\nsize=" + std::to_string(manifest->size) +
                                    "\nsha256=" + lowerHex(manifest->sha256) + "\n";
    fuzz::require(manifest->signedText == signedLines,
                  "the signature covers the first four lines as they were received");
    fuzz::require(signedLines + "signature=" + lowerHex(manifest->signature) + "\n" == text,
                  "an accepted manifest is the one way of writing its fields");
    fuzz::require(manifest->size >= 0, "a size is never negative");
    return 0;
}
