// The error of a "W" that names no file.
#pragma once

#include <stdexcept>

namespace downloader {

class MissingTarget : public std::runtime_error {
public:
    MissingTarget() : std::runtime_error("Za parametrem W chybí jméno cílového souboru.") {}
};

}  // namespace downloader
