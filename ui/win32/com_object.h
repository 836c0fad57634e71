// The base of the COM objects we hand to the system: reference counting and QueryInterface,
// for objects that live on the user-interface thread only.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <unknwn.h>

namespace ui::win32 {

// Implements the IUnknown of every interface listed; the first one stands for IUnknown.
// Created with new and one reference, which the creator adopts into a ComPtr.
template <typename Primary, typename... Others>
class ComObject : public Primary, public Others... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // __uuidof, not IID_IUnknown: the library's symbol comes with a table of every GUID
        // of its object file.
        *object = iid == __uuidof(IUnknown) ? static_cast<Primary*>(this) : interfaceFor(iid);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    // The object seen as the interface asked for, or null; IUnknown is answered already.
    virtual void* interfaceFor(REFIID iid) = 0;

private:
    ULONG references_ = 1;
};

}  // namespace ui::win32
