// The signed description the data server publishes beside each program: which file it is,
// its size and SHA-256, and an ECDSA P-256 signature over those lines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct UpdateManifest {
    std::string name;
    std::string version;
    long long size = 0;
    std::array<std::uint8_t, 32> sha256{};
    std::array<std::uint8_t, 64> signature{};  // r then s, big-endian
    // The first four lines with their line ends, exactly as the signature covers them.
    std::string signedText;
};

// Nothing unless the text is exactly the five lines "name=", "version=", "size=", "sha256=",
// "signature=" in that order, each ending in "\n", with well-formed values: a file that
// differs in any way was not made by the signing tool and is not worth a signature check.
std::optional<UpdateManifest> parseUpdateManifest(std::string_view text);

}  // namespace common
