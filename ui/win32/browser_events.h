// The browser control's events as they reach us: a sink that reports each navigation before
// it happens, and the connection that keeps the sink advised to the control.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <ocidl.h>
#include <oleauto.h>

#include <functional>
#include <string>
#include <utility>

#include "ui/win32/com_object.h"
#include "ui/win32/com_ptr.h"

namespace ui::win32 {

using BeforeNavigateHandler = std::function<void(const std::string& url)>;

// Never cancels a navigation; a failure of its own never reaches the control.
class BrowserEvents final : public ComObject<IDispatch> {
public:
    explicit BrowserEvents(BeforeNavigateHandler onBeforeNavigate)
        : onBeforeNavigate_(std::move(onBeforeNavigate)) {}

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID locale, WORD flags,
                                     DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrongArgument) override;

private:
    void* interfaceFor(REFIID iid) override;

    BeforeNavigateHandler onBeforeNavigate_;
};

// A sink advised to a source's events for as long as this lives; when the source has no
// such events, nothing is connected and nothing arrives.
class EventConnection {
public:
    EventConnection(IUnknown& source, REFIID events, IUnknown& sink);
    ~EventConnection();
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;

private:
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

}  // namespace ui::win32
