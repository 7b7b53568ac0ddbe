#include "ui/system_instance.h"

#include <wx/toplevel.h>

#include "app/instance_decision.h"
#include "system/system_operations.h"

#ifdef _WIN32

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "system/system_instance_win32.h"
#include "app/utf16.h"

namespace wavenest {
namespace {

const wchar_t semaphoreName[] = L"wavenest_already_running";
// The mark a second copy looks for among the top-level windows.
const wchar_t windowMark[] = L"wavenest";

BOOL CALLBACK FindMarked(HWND window, LPARAM found) {
    if (::GetPropW(window, windowMark)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

struct SingleInstance::State {
    std::unique_ptr<InstanceSemaphore> semaphore;
};

SingleInstance::SingleInstance() : state_(std::make_unique<State>()) {}

SingleInstance::~SingleInstance() {
    Release();
}

bool SingleInstance::Claim() {
    state_->semaphore = std::make_unique<InstanceSemaphore>(semaphoreName, IsElevated() || !IsWindowsVistaOrLater());
    const InstanceObjectResult result = state_->semaphore->Result();
    if (DecideInstance(result) == InstanceDecision::alreadyRunning) {
        Release();
        // Without elevation an object closed to us is an elevated copy's or a
        // squatter's: only a copy's window tells. Without one, this copy goes
        // on to start again elevated, where the object says whose it is.
        if (result == InstanceObjectResult::accessDenied) {
            HWND found = nullptr;
            ::EnumWindows(FindMarked, reinterpret_cast<LPARAM>(&found));
            return found == nullptr;
        }
        return false;
    }
    return true;
}

void SingleInstance::Release() {
    state_->semaphore.reset();
}

void SingleInstance::ServeWindow(wxTopLevelWindow* window) {
    ::SetPropW(static_cast<HWND>(window->GetHWND()), windowMark, reinterpret_cast<HANDLE>(1));
}

void SingleInstance::RaiseRunningInstance() {
    HWND found = nullptr;
    ::EnumWindows(FindMarked, reinterpret_cast<LPARAM>(&found));
    if (!found) return;
    ::ShowWindow(found, SW_SHOWNORMAL);
    ::SetForegroundWindow(found);
    ::SetFocus(found);
}

bool RelaunchElevated() {
    const std::u16string exe = Utf8ToUtf16(ExecutablePath());
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.lpVerb = L"runas";
    info.lpFile = reinterpret_cast<const wchar_t*>(exe.c_str());
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

}  // namespace wavenest

#else  // the simulated host

#include <unistd.h>

#include <wx/filename.h>
#include <wx/ipc.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <string>

namespace wavenest {
namespace {

const char raiseTopic[] = "raise";

// The user's runtime folder (private to the user), else the temporary folder.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    return wxFileName::GetTempDir().utf8_string();
}

// Per user and per simulated machine, so that tests on separate machines do not
// see each other.
std::string InstanceName() {
    std::string name = "wavenest_already_running-" + std::to_string(::getuid());
    if (const char* host = std::getenv("WAVENEST_HOST"); host && *host) {
        name += "-" + std::to_string(std::hash<std::string>{}(host));
    }
    return name;
}

std::string SocketPath() {
    return RuntimeFolder() + "/" + InstanceName() + ".sock";
}

class RaiseConnection : public wxConnection {
public:
    explicit RaiseConnection(const wxWeakRef<wxTopLevelWindow>& window) : window_(window) {}
    bool OnExec(const wxString&, const wxString&) override {
        if (window_) {
            window_->Iconize(false);
            window_->Show();
            window_->Raise();
            window_->SetFocus();
        }
        return true;
    }

private:
    wxWeakRef<wxTopLevelWindow> window_;
};

class RaiseServer : public wxServer {
public:
    explicit RaiseServer(wxTopLevelWindow* window) : window_(window) {}
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
        return topic == raiseTopic ? new RaiseConnection(window_) : nullptr;
    }

private:
    wxWeakRef<wxTopLevelWindow> window_;  // the window may go before the server
};

}  // namespace

struct SingleInstance::State {
    std::unique_ptr<wxSingleInstanceChecker> checker;
    std::unique_ptr<RaiseServer> server;
};

SingleInstance::SingleInstance() : state_(std::make_unique<State>()) {}

SingleInstance::~SingleInstance() {
    state_->server.reset();
    Release();
}

bool SingleInstance::Claim() {
    state_->checker = std::make_unique<wxSingleInstanceChecker>();
    InstanceObjectResult result = InstanceObjectResult::created;
    if (!state_->checker->Create(wxString::FromUTF8(InstanceName() + ".lock"),
                                 wxString::FromUTF8(RuntimeFolder())))
        result = InstanceObjectResult::failed;
    else if (state_->checker->IsAnotherRunning())
        result = InstanceObjectResult::alreadyExists;
    if (result != InstanceObjectResult::created) state_->checker.reset();
    return DecideInstance(result) == InstanceDecision::first;
}

void SingleInstance::Release() {
    state_->checker.reset();
}

void SingleInstance::ServeWindow(wxTopLevelWindow* window) {
    const std::string path = SocketPath();
    ::unlink(path.c_str());  // left by a copy that did not end cleanly; we hold the lock
    auto server = std::make_unique<RaiseServer>(window);
    if (server->Create(wxString::FromUTF8(path))) state_->server = std::move(server);
}

void SingleInstance::RaiseRunningInstance() {
    wxLogNull quiet;
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection("localhost", wxString::FromUTF8(SocketPath()), raiseTopic));
    if (connection) {
        connection->Execute(raiseTopic);
        connection->Disconnect();
    }
}

bool RelaunchElevated() {
    RunDetached("runas", ExecutablePath(), "", "");
    return true;
}

}  // namespace wavenest

#endif
