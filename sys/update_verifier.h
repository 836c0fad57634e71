// Decides whether a downloaded program may be started or put in place: only when its signed
// manifest verifies against the built-in key and describes exactly the file on disk.
#pragma once

#include <string>

#include "sys/file_system.h"
#include "sys/signature_check.h"

namespace sys {

// A file's signed manifest travels beside it, under the file's name with this added.
inline constexpr char kManifestSuffix[] = ".sig";

struct VerificationResult {
    bool verified = false;
    std::string message;  // Czech, for the user, when not verified
    std::string version;  // the signed version, when verified
};

// `manifestPath` holds the manifest fetched beside the file; `expectedName` is the file name
// the manifest must name (compared without regard to case).
VerificationResult verifyUpdate(FileSystem& files, SignatureCheck& crypto,
                                const std::string& filePath, const std::string& manifestPath,
                                const std::string& expectedName);

}  // namespace sys
