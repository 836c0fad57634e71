// Owners of COM references, COM strings and the thread's OLE session: each one taken is given
// back exactly once.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <ole2.h>
#include <oleauto.h>
#include <unknwn.h>

#include "common/unique_handle.h"

namespace ui::win32 {

template <typename Interface>
struct ComReleaseTraits {
    static Interface* invalid() { return nullptr; }
    static void close(Interface* object) { object->Release(); }
};

// Owns one reference to an interface; put() takes the one a call hands out.
template <typename Interface>
class ComPtr : public common::UniqueHandle<Interface*, ComReleaseTraits<Interface>> {
public:
    using common::UniqueHandle<Interface*, ComReleaseTraits<Interface>>::UniqueHandle;

    Interface* operator->() const { return this->get(); }

    // Another interface of the same object, or an empty pointer when it has none.
    template <typename Other>
    ComPtr<Other> as() const {
        ComPtr<Other> other;
        if (this->get())
            this->get()->QueryInterface(__uuidof(Other), reinterpret_cast<void**>(other.put()));
        return other;
    }
};

struct BstrTraits {
    static BSTR invalid() { return nullptr; }
    static void close(BSTR text) { SysFreeString(text); }
};
using UniqueBstr = common::UniqueHandle<BSTR, BstrTraits>;

// OLE on the calling thread while it lives. The system counts the calls, so every user holds
// a session of its own, and a thread already set up otherwise leaves it not ready.
class OleSession {
public:
    OleSession() : ready_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleSession() {
        if (ready_) OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

    bool ready() const { return ready_; }

private:
    bool ready_;
};

}  // namespace ui::win32
