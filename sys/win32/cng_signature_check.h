// The signature check done by the system's own cryptography (CNG).
#pragma once

#include "sys/signature_check.h"

namespace sys::win32 {

class CngSignatureCheck final : public SignatureCheck {
public:
    std::optional<Sha256> sha256File(const std::string& path) override;
    bool verifyP256(std::string_view message, std::span<const std::uint8_t> signature,
                    std::span<const std::uint8_t> publicKey) override;
};

}  // namespace sys::win32
