#include "ui/win32/browser_site.h"

namespace ui::win32 {
namespace {

bool takesNoSpace(const BORDERWIDTHS* widths) {
    return !widths ||
           (widths->left == 0 && widths->top == 0 && widths->right == 0 && widths->bottom == 0);
}

}  // namespace

void* BrowserSite::interfaceFor(REFIID iid) {
    if (iid == __uuidof(IOleClientSite)) return static_cast<IOleClientSite*>(this);
    if (iid == __uuidof(IOleWindow) || iid == __uuidof(IOleInPlaceSite))
        return static_cast<IOleInPlaceSite*>(this);
    if (iid == __uuidof(IOleInPlaceUIWindow) || iid == __uuidof(IOleInPlaceFrame))
        return static_cast<IOleInPlaceFrame*>(this);
    return nullptr;
}

// Nothing is stored: the control's state is not saved and it has no document to belong to.
HRESULT BrowserSite::SaveObject() { return E_NOTIMPL; }
HRESULT BrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}
HRESULT BrowserSite::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}
HRESULT BrowserSite::ShowObject() { return S_OK; }
HRESULT BrowserSite::OnShowWindow(BOOL) { return S_OK; }
HRESULT BrowserSite::RequestNewObjectLayout() { return E_NOTIMPL; }

HRESULT BrowserSite::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = host_;
    return S_OK;
}
HRESULT BrowserSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT BrowserSite::CanInPlaceActivate() { return S_OK; }
HRESULT BrowserSite::OnInPlaceActivate() { return S_OK; }
HRESULT BrowserSite::OnUIActivate() { return S_OK; }

// The control fills the host window, and the host is its frame as well: there is no document
// window between them.
HRESULT BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                      RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) {
    if (!frame || !document || !position || !clip || !info) return E_POINTER;
    *frame = this;
    AddRef();
    *document = nullptr;
    GetClientRect(host_, position);
    *clip = *position;
    info->fMDIApp = FALSE;
    info->hwndFrame = host_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}
HRESULT BrowserSite::Scroll(SIZE) { return E_NOTIMPL; }
HRESULT BrowserSite::OnUIDeactivate(BOOL) { return S_OK; }
HRESULT BrowserSite::OnInPlaceDeactivate() { return S_OK; }
HRESULT BrowserSite::DiscardUndoState() { return S_OK; }
HRESULT BrowserSite::DeactivateAndUndo() { return S_OK; }
// The control keeps the size of the host, which follows the pane's bounds.
HRESULT BrowserSite::OnPosRectChange(const RECT*) { return S_OK; }

// No tool bars: the control gets no border space.
HRESULT BrowserSite::GetBorder(RECT*) { return INPLACE_E_NOTOOLSPACE; }
HRESULT BrowserSite::RequestBorderSpace(const BORDERWIDTHS* widths) {
    return takesNoSpace(widths) ? S_OK : INPLACE_E_NOTOOLSPACE;
}
HRESULT BrowserSite::SetBorderSpace(const BORDERWIDTHS* widths) {
    return takesNoSpace(widths) ? S_OK : INPLACE_E_NOTOOLSPACE;
}
HRESULT BrowserSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }

// The form's own menu bar stays as it is.
HRESULT BrowserSite::InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) { return S_OK; }
HRESULT BrowserSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
HRESULT BrowserSite::RemoveMenus(HMENU) { return S_OK; }
HRESULT BrowserSite::SetStatusText(LPCOLESTR) { return S_OK; }
HRESULT BrowserSite::EnableModeless(BOOL) { return S_OK; }
HRESULT BrowserSite::TranslateAccelerator(MSG*, WORD) { return S_FALSE; }

}  // namespace ui::win32
