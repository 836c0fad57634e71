// Cryptographic checks of downloaded programs: SHA-256 and ECDSA P-256 signatures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sys {

using Sha256 = std::array<std::uint8_t, 32>;

class SignatureCheck {
public:
    virtual ~SignatureCheck() = default;

    // The hash of the file's exact bytes on disk; nothing when it cannot be read.
    virtual std::optional<Sha256> sha256File(const std::string& path) = 0;
    // Whether `signature` (r and s, 32 bytes each) signs the SHA-256 of `message` under the
    // P-256 public key given as its X and Y coordinates (32 bytes each).
    virtual bool verifyP256(std::string_view message, std::span<const std::uint8_t> signature,
                            std::span<const std::uint8_t> publicKey) = 0;
};

}  // namespace sys
