/*
 * Receives the browser control's events through IDispatch and passes the address of each
 * BeforeNavigate2 event to a handler, while every other event is accepted and dropped. The
 * arguments are read by position from DISPPARAMS, and the handler runs inside guarded, which
 * returns E_UNEXPECTED to the control if the handler fails. EventConnection advises the sink when
 * it is built and unadvises it when it is destroyed, and it stays empty when any step fails.
 */
#include "ui/win32/browser_events.h"

// After windows.h, which they need.
#include <exdisp.h>
#include <exdispid.h>

#include <optional>
#include <string_view>

#include "common/win32/wide_text.h"
#include "ui/win32/guarded.h"

namespace ui::win32 {
namespace {

// BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel); the
// arguments arrive last first.
constexpr UINT kBeforeNavigateArguments = 7;
// URL's position in the event's declared order, counted from zero.
constexpr UINT kUrlArgument = 1;

std::string utf8FromBstr(BSTR text) {
    return text ? common::win32::utf8FromWide(std::wstring_view(text, SysStringLen(text)))
                : std::string();
}

std::optional<std::string> navigationAddress(const DISPPARAMS& arguments) {
    // Any other argument count means the call has a different shape, so no address is taken.
    if (arguments.cArgs != kBeforeNavigateArguments || !arguments.rgvarg) return std::nullopt;
    // With 7 arguments and URL at 1, the address sits at rgvarg[5].
    const VARIANT* url = &arguments.rgvarg[kBeforeNavigateArguments - 1 - kUrlArgument];
    // The control passes the address by reference, as the event declares it.
    if (url->vt == (VT_BYREF | VT_VARIANT) && url->pvarVal) url = url->pvarVal;
    if (url->vt == VT_BSTR) return utf8FromBstr(url->bstrVal);
    // Only a plain or by-reference string is accepted; anything else gives no report.
    if (url->vt == (VT_BYREF | VT_BSTR) && url->pbstrVal) return utf8FromBstr(*url->pbstrVal);
    return std::nullopt;
}

}  // namespace

void* BrowserEvents::interfaceFor(REFIID iid) {
    // The control asks the sink for its event interface, which the sink serves through Invoke.
    if (iid == __uuidof(IDispatch) || iid == DIID_DWebBrowserEvents2)
        return static_cast<IDispatch*>(this);
    return nullptr;
}

HRESULT BrowserEvents::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT BrowserEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT BrowserEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT BrowserEvents::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*,
                              EXCEPINFO*, UINT*) {
    // Events other than navigation succeed with nothing done, so the control never sees an error
    // for them.
    if (member != DISPID_BEFORENAVIGATE2 || !arguments) return S_OK;
    return guarded(E_UNEXPECTED, [&] {
        if (auto url = navigationAddress(*arguments)) onBeforeNavigate_(*url);
        return S_OK;
    });
}

EventConnection::EventConnection(IUnknown& source, REFIID events, IUnknown& sink) {
    ComPtr<IConnectionPointContainer> container;
    if (FAILED(source.QueryInterface(__uuidof(IConnectionPointContainer),
                                     reinterpret_cast<void**>(container.put()))))
        return;
    if (FAILED(container->FindConnectionPoint(events, point_.put()))) return;
    // A failed advise clears point_, so the destructor does not call Unadvise with a cookie that
    // was never issued.
    if (FAILED(point_->Advise(&sink, &cookie_))) point_.reset();
}

EventConnection::~EventConnection() {
    if (point_) point_->Unadvise(cookie_);
}

}  // namespace ui::win32
