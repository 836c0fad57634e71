/*
 * A toy hash and signature scheme that tests can compute for themselves. digest() hashes bytes,
 * sign() places the digests of the message and the public key side by side, and verifyP256()
 * accepts exactly that value. SignedManifest::text() uses both helpers to write a manifest that
 * the check accepts unless a test changes a field.
 */
#include "sys/fake/fake_signature_check.h"

#include <algorithm>

namespace sys::fake {

std::optional<Sha256> FakeSignatureCheck::sha256File(const std::string& path) {
    const auto bytes = files_.readFile(path);
    // A path the file system does not have gives nullopt rather than a digest.
    if (!bytes) return std::nullopt;
    return digest(*bytes);
}

bool FakeSignatureCheck::verifyP256(std::string_view message,
                                    std::span<const std::uint8_t> signature,
                                    std::span<const std::uint8_t> publicKey) {
    // No private key is involved: the expected value is recomputed from the message and the public
    // key, and a signature of another length never matches.
    return std::ranges::equal(signature, sign(message, publicKey));
}

// Four FNV-1a lanes with different starting values: any changed byte changes every lane.
Sha256 FakeSignatureCheck::digest(std::string_view bytes) {
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    constexpr std::size_t kLaneBytes = 8;
    Sha256 result{};
    for (std::size_t lane = 0; lane < result.size() / kLaneBytes; ++lane) {
        std::uint64_t hash = kOffsetBasis + lane;
        for (const char c : bytes) {
            hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
        }
        for (std::size_t i = 0; i < kLaneBytes; ++i) {
            result[lane * kLaneBytes + i] = static_cast<std::uint8_t>(hash >> (8 * i));
        }
    }
    return result;
}

FakeSignatureCheck::Signature FakeSignatureCheck::sign(std::string_view message,
                                                       std::span<const std::uint8_t> publicKey) {
    const Sha256 messagePart = digest(message);
    const Sha256 keyPart =
        digest(std::string_view(reinterpret_cast<const char*>(publicKey.data()), publicKey.size()));
    Signature signature{};
    // The message's digest fills the first half and the key's digest the second.
    std::ranges::copy(messagePart, signature.begin());
    std::ranges::copy(keyPart, signature.begin() + messagePart.size());
    return signature;
}

namespace {

std::string hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

}  // namespace

std::string SignedManifest::text() const {
    // The stated size defaults to the content's length, so content "abc" gives size=3. The sha256
    // line always hashes the real content, so a given size can disagree with it.
    const long long stated = size.value_or(static_cast<long long>(content.size()));
    const std::string lines = "name=" + name + "\nversion=" + version +
                              "\nsize=" + std::to_string(stated) +
                              "\nsha256=" + hex(FakeSignatureCheck::digest(content)) + "\n";
    // The signature covers every line before it, the trailing newline included.
    return lines + "signature=" + hex(FakeSignatureCheck::sign(lines, key)) + "\n";
}

}  // namespace sys::fake
