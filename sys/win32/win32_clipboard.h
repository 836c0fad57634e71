// The system clipboard, as 8-bit text.
#pragma once

#include "sys/clipboard.h"

namespace sys::win32 {

class Win32Clipboard final : public Clipboard {
public:
    // Throws SystemError when another program keeps the clipboard open.
    void setTextBytes(std::string_view bytes) override;
};

}  // namespace sys::win32
