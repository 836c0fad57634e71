// The signature check's contract with a toy algorithm, so that unit tests can make hashes
// and signatures: the "hash" is a fast non-cryptographic digest of the file's bytes, and a
// signature is valid when it equals sign(message, key).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "sys/file_system.h"
#include "sys/signature_check.h"
#include "sys/update_public_key.h"

namespace sys::fake {

class FakeSignatureCheck final : public SignatureCheck {
public:
    using Signature = std::array<std::uint8_t, 64>;

    // Files are read from `files`, as the real check reads them from the disk.
    explicit FakeSignatureCheck(FileSystem& files) : files_(files) {}

    std::optional<Sha256> sha256File(const std::string& path) override;
    bool verifyP256(std::string_view message, std::span<const std::uint8_t> signature,
                    std::span<const std::uint8_t> publicKey) override;

    static Sha256 digest(std::string_view bytes);
    static Signature sign(std::string_view message, std::span<const std::uint8_t> publicKey);

private:
    FileSystem& files_;
};

// A manifest as the signing tool writes it, signed with the toy algorithm above; each field
// can be changed to make the case a test is about.
struct SignedManifest {
    std::string name;
    std::string content;                           // the file whose hash the manifest gives
    std::optional<long long> size = std::nullopt;  // the content's size unless given
    std::span<const std::uint8_t> key = kUpdatePublicKey;
    std::string version = "1.0.2.0";

    std::string text() const;
};

}  // namespace sys::fake
