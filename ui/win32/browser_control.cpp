/*
 * Embeds the system's web-browser control in place in a host window and drives it. create builds
 * the object and runs embed, which creates the OLE object, gives it a BrowserSite, activates it
 * over the host's client area, takes its IWebBrowser2 and connects a BrowserEvents sink; if any
 * step fails, create returns null. navigate and refresh go straight to IWebBrowser2, fitToHost
 * resizes the control, and the destructor disconnects the events before it deactivates and closes
 * the object.
 */
#include "ui/win32/browser_control.h"

#include <utility>

#include "common/win32/wide_text.h"

namespace ui::win32 {
namespace {

// What the control's optional arguments take when they are not given.
VARIANT notGiven() {
    VARIANT argument;
    VariantInit(&argument);
    // VT_ERROR with DISP_E_PARAMNOTFOUND is the automation convention for an omitted optional
    // argument.
    argument.vt = VT_ERROR;
    argument.scode = DISP_E_PARAMNOTFOUND;
    return argument;
}

}  // namespace

std::unique_ptr<BrowserControl> BrowserControl::create(HWND host,
                                                       BeforeNavigateHandler onBeforeNavigate) {
    std::unique_ptr<BrowserControl> control(new BrowserControl(host));
    // A half-embedded control is destroyed here, and its destructor undoes only the steps that
    // succeeded.
    if (!control->embed(std::move(onBeforeNavigate))) return nullptr;
    return control;
}

bool BrowserControl::embed(BeforeNavigateHandler onBeforeNavigate) {
    if (!ole_.ready()) return false;
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IOleObject), reinterpret_cast<void**>(object_.put()))))
        return false;
    site_.reset(new BrowserSite(host_));
    if (FAILED(object_->SetClientSite(site_.get()))) return false;
    RECT client;
    GetClientRect(host_, &client);
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.get(), 0, host_, &client)))
        return false;
    browser_ = object_.as<IWebBrowser2>();
    if (!browser_) return false;
    // A page's script error would otherwise open a dialog that stops the monitor's thread
    // until someone answers it.
    browser_->put_Silent(VARIANT_TRUE);
    const ComPtr<BrowserEvents> sink(new BrowserEvents(std::move(onBeforeNavigate)));
    events_.emplace(*browser_.get(), DIID_DWebBrowserEvents2, *sink.get());
    return true;
}

BrowserControl::~BrowserControl() {
    // The pane's control is going away: no event may reach it from here on.
    events_.reset();
    if (!object_) return;
    if (const auto inPlace = object_.as<IOleInPlaceObject>()) inPlace->InPlaceDeactivate();
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
}

void BrowserControl::navigate(const std::string& url) {
    // The control takes the address as a UTF-16 BSTR, converted here from the UTF-8 request.
    const UniqueBstr address(SysAllocString(common::win32::wideFromUtf8(url).c_str()));
    VARIANT flags = notGiven(), targetFrame = notGiven(), postData = notGiven(),
            headers = notGiven();
    browser_->Navigate(address.get(), &flags, &targetFrame, &postData, &headers);
}

void BrowserControl::refresh(int level) {
    VARIANT argument;
    VariantInit(&argument);
    // Refresh2 takes its level as a VARIANT holding a 32-bit integer.
    argument.vt = VT_I4;
    argument.lVal = level;
    browser_->Refresh2(&argument);
}

void BrowserControl::fitToHost() {
    const auto inPlace = object_.as<IOleInPlaceObject>();
    if (!inPlace) return;
    RECT client;
    GetClientRect(host_, &client);
    inPlace->SetObjectRects(&client, &client);
}

}  // namespace ui::win32
