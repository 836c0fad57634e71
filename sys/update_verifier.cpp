/*
 * Checks a downloaded file against its signed manifest in a fixed order: read and parse the
 * manifest, check its signature with the built-in key, then compare the name, size and SHA-256
 * with the file. The first failing step returns a refusal that names the expected file. Only a
 * file that passes every step yields its signed version.
 */
#include "sys/update_verifier.h"

#include <algorithm>

#include "common/update_manifest.h"
#include "sys/update_public_key.h"

namespace sys {
namespace {

// File names are ASCII in practice; folding only ASCII keeps the comparison locale-free.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameFileName(std::string_view a, std::string_view b) {
    // The projection folds both sides; names of different length never match.
    return std::ranges::equal(a, b, {}, asciiLower, asciiLower);
}

// Shared by the size step and the hash step when the file cannot be read.
constexpr char kUnreadable[] = "soubor nelze přečíst.";

// The message names the file the caller expected, never the name the manifest gives.
VerificationResult refused(const std::string& name, const std::string& reason) {
    return {false, "Soubor „" + name + "“ nelze ověřit: " + reason, {}};
}

}  // namespace

VerificationResult verifyUpdate(FileSystem& files, SignatureCheck& crypto,
                                const std::string& filePath, const std::string& manifestPath,
                                const std::string& expectedName) {
    const auto text = files.readFile(manifestPath);
    if (!text) return refused(expectedName, "chybí podepsaný popis.");
    const auto manifest = common::parseUpdateManifest(*text);
    if (!manifest) return refused(expectedName, "podepsaný popis je poškozený.");
    // Nothing the manifest says counts before its signature does.
    if (!crypto.verifyP256(manifest->signedText, manifest->signature, kUpdatePublicKey)) {
        return refused(expectedName, "podpis není platný.");
    }
    if (!sameFileName(manifest->name, expectedName)) {
        return refused(expectedName, "popis patří jinému souboru („" + manifest->name + "“).");
    }
    // Size is compared before hashing, so a file of the wrong length is refused without being
    // hashed.
    const auto size = files.fileSize(filePath);
    if (!size) return refused(expectedName, kUnreadable);
    if (*size != manifest->size) return refused(expectedName, "velikost nesouhlasí.");
    const auto hash = crypto.sha256File(filePath);
    if (!hash) return refused(expectedName, kUnreadable);
    if (*hash != manifest->sha256) return refused(expectedName, "obsah nesouhlasí s podpisem.");
    return {true, {}, manifest->version};
}

}  // namespace sys
