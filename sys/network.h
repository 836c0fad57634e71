// Whether the computer is connected to a network now, for a program that waits for the
// network to come back before it asks a server.
#pragma once

namespace sys {

class Network {
public:
    virtual ~Network() = default;

    virtual bool connected() = 0;
};

}  // namespace sys
