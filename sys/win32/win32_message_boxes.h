// System message boxes without an owner window.
#pragma once

#include "sys/message_boxes.h"

namespace sys::win32 {

class Win32MessageBoxes final : public MessageBoxes {
public:
    void show(const std::string& text, const std::string& caption, Icon icon) override;
};

}  // namespace sys::win32
