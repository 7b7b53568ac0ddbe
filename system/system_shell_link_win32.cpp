// A web link opened by the desktop's own shell: the elevated program asks
// the shell that runs the user's desktop (Explorer, unelevated) to open it,
// so the browser runs with the user's rights, never with the program's.
// The desktop window's shell view gives the shell's automation object,
// whose ShellExecute runs in Explorer's process.
#include <windows.h>
#include <exdisp.h>
#include <oleauto.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "app/utf16.h"
#include "system/system_operations.h"

namespace wavenest {

namespace {

// One COM reference, released when it goes.
template <typename Interface>
class ComReference {
public:
    ComReference() = default;
    ~ComReference() {
        if (pointer_) pointer_->Release();
    }
    ComReference(const ComReference&) = delete;
    ComReference& operator=(const ComReference&) = delete;
    Interface** Out() { return &pointer_; }
    void** OutVoid() { return reinterpret_cast<void**>(&pointer_); }
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    // A thread already in another apartment can still make the calls.
    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

class Bstr {
public:
    explicit Bstr(const std::wstring& text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR Get() const { return text_; }

private:
    BSTR text_;
};

// The desktop's shell automation object, when there is a desktop shell.
bool DesktopShell(ComReference<IShellDispatch2>& shell) {
    ComReference<IShellWindows> windows;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                windows.OutVoid())))
        return false;
    VARIANT location;
    VariantInit(&location);
    location.vt = VT_I4;
    location.lVal = CSIDL_DESKTOP;
    VARIANT root;
    VariantInit(&root);
    long window = 0;
    ComReference<IDispatch> desktop;
    if (windows->FindWindowSW(&location, &root, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, desktop.Out()) != S_OK ||
        !desktop)
        return false;
    ComReference<IServiceProvider> services;
    if (FAILED(desktop->QueryInterface(IID_IServiceProvider, services.OutVoid()))) return false;
    ComReference<IShellBrowser> browser;
    if (FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.OutVoid()))) return false;
    ComReference<IShellView> view;
    if (FAILED(browser->QueryActiveShellView(view.Out())) || !view) return false;
    ComReference<IDispatch> background;
    if (FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.OutVoid()))) return false;
    ComReference<IShellFolderViewDual> folderView;
    if (FAILED(background->QueryInterface(IID_IShellFolderViewDual, folderView.OutVoid()))) return false;
    ComReference<IDispatch> application;
    if (FAILED(folderView->get_Application(application.Out())) || !application) return false;
    return SUCCEEDED(application->QueryInterface(IID_IShellDispatch2, shell.OutVoid())) && shell;
}

}  // namespace

bool OpenLinkAsUser(const std::string& address) {
    if (address.empty()) return false;
    const ComApartment apartment;
    if (!apartment.Usable()) return false;
    ComReference<IShellDispatch2> shell;
    if (!DesktopShell(shell)) return false;
    const std::u16string units = Utf8ToUtf16(address);
    const Bstr file(std::wstring(units.begin(), units.end()));
    VARIANT nothing;
    VariantInit(&nothing);
    VARIANT show;
    VariantInit(&show);
    show.vt = VT_I4;
    show.lVal = SW_SHOWNORMAL;
    return SUCCEEDED(shell->ShellExecute(file.Get(), nothing, nothing, nothing, show));
}

}  // namespace wavenest
