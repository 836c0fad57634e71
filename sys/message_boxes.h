// System message boxes without an owner window, as the downloader shows them.
#pragma once

#include <string>

namespace sys {

class MessageBoxes {
public:
    enum class Icon { Information, Warning, Error };

    virtual ~MessageBoxes() = default;

    // Modal; returns when the user has closed the box (its only button is OK).
    virtual void show(const std::string& text, const std::string& caption, Icon icon) = 0;
};

}  // namespace sys
