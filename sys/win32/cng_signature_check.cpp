/*
 * Provides the SignatureCheck operations through Windows CNG: the SHA-256 of a file read in 64 KiB
 * pieces, and P-256 ECDSA verification of a message. Both operations use Sha256Stream, which opens
 * a SHA-256 provider and hash object up front, takes data through add, and yields the digest from
 * finish. The provider, hash and key handles are held by UniqueHandle aliases whose traits name
 * the CNG release call, so every early return frees them. verifyP256 hashes the message first,
 * then imports the raw 64-byte public key as a CNG blob and checks the 64-byte signature against
 * that digest.
 */
#include "sys/win32/cng_signature_check.h"

// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/unique_handle.h"
#include "common/win32/wide_text.h"
#include "sys/win32/handles.h"

namespace sys::win32 {
namespace {

// Each traits type tells UniqueHandle that null means no handle and which CNG call releases a held
// one; providers, hashes and keys each need a different release call.
struct AlgorithmTraits {
    static BCRYPT_ALG_HANDLE invalid() { return nullptr; }
    static void close(BCRYPT_ALG_HANDLE handle) { BCryptCloseAlgorithmProvider(handle, 0); }
};
struct HashTraits {
    static BCRYPT_HASH_HANDLE invalid() { return nullptr; }
    static void close(BCRYPT_HASH_HANDLE handle) { BCryptDestroyHash(handle); }
};
struct KeyTraits {
    static BCRYPT_KEY_HANDLE invalid() { return nullptr; }
    static void close(BCRYPT_KEY_HANDLE handle) { BCryptDestroyKey(handle); }
};
using Algorithm = common::UniqueHandle<BCRYPT_ALG_HANDLE, AlgorithmTraits>;
using Hash = common::UniqueHandle<BCRYPT_HASH_HANDLE, HashTraits>;
using Key = common::UniqueHandle<BCRYPT_KEY_HANDLE, KeyTraits>;

// P-256 coordinates and signature halves are 32 bytes each; the blob header takes this
// per-coordinate count, not the 64-byte total.
constexpr ULONG kCoordinateBytes = 32;
constexpr std::size_t kPairBytes = 2 * kCoordinateBytes;  // X and Y, or r and s
constexpr DWORD kReadBytes = 64 * 1024;

// NTSTATUS values below zero are errors; zero and positive informational codes both count as
// success.
bool succeeded(NTSTATUS status) { return status >= 0; }

// Gives an empty Algorithm on failure, so callers test it like a pointer instead of catching
// errors.
Algorithm openAlgorithm(LPCWSTR name) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!succeeded(BCryptOpenAlgorithmProvider(&handle, name, nullptr, 0))) return {};
    return Algorithm(handle);
}

// One SHA-256 fed in pieces, so that a file never has to fit in memory.
class Sha256Stream {
public:
    // A failed provider or hash leaves hash_ empty; add and finish then report failure instead of
    // the constructor throwing.
    Sha256Stream() : algorithm_(openAlgorithm(BCRYPT_SHA256_ALGORITHM)) {
        BCRYPT_HASH_HANDLE handle = nullptr;
        // No object buffer: CNG allocates and frees it with the hash.
        if (algorithm_ &&
            succeeded(BCryptCreateHash(algorithm_.get(), &handle, nullptr, 0, nullptr, 0, 0))) {
            hash_.reset(handle);
        }
    }

    // False when the hash was never created or CNG rejects the data; callers stop at the first
    // false.
    bool add(const char* bytes, std::size_t size) {
        // CNG does not write through the pointer; its parameter just is not const.
        return hash_ && succeeded(BCryptHashData(hash_.get(),
                                                 reinterpret_cast<PUCHAR>(const_cast<char*>(bytes)),
                                                 static_cast<ULONG>(size), 0));
    }

    // CNG cannot add data to a hash after BCryptFinishHash, so this is called once, after the last
    // add.
    std::optional<Sha256> finish() {
        Sha256 digest{};
        if (!hash_ || !succeeded(BCryptFinishHash(hash_.get(), digest.data(),
                                                  static_cast<ULONG>(digest.size()), 0))) {
            return std::nullopt;
        }
        return digest;
    }

private:
    Algorithm algorithm_;  // outlives the hash made from it
    Hash hash_;
};

}  // namespace

// Reads until ReadFile reports zero bytes, which marks the end of the file; an empty file gets the
// digest of no data on the first pass.
std::optional<Sha256> CngSignatureCheck::sha256File(const std::string& path) {
    // No one may write the file while its hash is taken.
    const FileHandle file(CreateFileW(common::win32::wideFromUtf8(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    // A missing, locked or unopenable file gives nullopt, not an exception.
    if (!file) return std::nullopt;
    Sha256Stream hash;
    std::vector<char> buffer(kReadBytes);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), buffer.data(), kReadBytes, &read, nullptr)) return std::nullopt;
        if (read == 0) return hash.finish();
        if (!hash.add(buffer.data(), read)) return std::nullopt;
    }
}

// Both spans must be exactly 64 bytes: the key as X then Y, the signature as r then s.
bool CngSignatureCheck::verifyP256(std::string_view message,
                                   std::span<const std::uint8_t> signature,
                                   std::span<const std::uint8_t> publicKey) {
    if (signature.size() != kPairBytes || publicKey.size() != kPairBytes) {
        return false;
    }
    Sha256Stream hash;
    // CNG's ECDSA check takes a digest rather than the message, so the message is hashed with
    // SHA-256 here first.
    if (!hash.add(message.data(), message.size())) return false;
    auto digest = hash.finish();
    if (!digest) return false;

    const Algorithm ecdsa = openAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
    if (!ecdsa) return false;
    // The header holds the P-256 public-key magic and the 32-byte coordinate length; CNG expects X
    // and Y right after it, so the buffer below is the header's 8 bytes plus 64.
    const BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, kCoordinateBytes};
    std::vector<UCHAR> blob(sizeof header + publicKey.size());
    std::memcpy(blob.data(), &header, sizeof header);
    std::ranges::copy(publicKey, blob.begin() + sizeof header);
    BCRYPT_KEY_HANDLE keyHandle = nullptr;
    if (!succeeded(BCryptImportKeyPair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &keyHandle,
                                       blob.data(), static_cast<ULONG>(blob.size()), 0))) {
        return false;
    }
    // Wrapped only after the import succeeds; declared after ecdsa, so the key is destroyed before
    // its provider closes.
    const Key key(keyHandle);

    // The size check at the top guarantees this copy fills the array exactly.
    std::array<UCHAR, kPairBytes> rs{};
    std::ranges::copy(signature, rs.begin());
    // A wrong signature and a CNG error both end as false; only a matching signature succeeds.
    return succeeded(BCryptVerifySignature(key.get(), nullptr, digest->data(),
                                           static_cast<ULONG>(digest->size()), rs.data(),
                                           static_cast<ULONG>(rs.size()), 0));
}

}  // namespace sys::win32
