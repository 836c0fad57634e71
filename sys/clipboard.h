// The system clipboard.
#pragma once

#include <string_view>

namespace sys {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's content with this 8-bit text, byte for byte.
    virtual void setTextBytes(std::string_view bytes) = 0;
};

}  // namespace sys
