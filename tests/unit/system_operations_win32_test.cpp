// The Win32 shell runs and file test, under Wine in the cross-build.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/instance_decision.h"
#include "system/system_instance_win32.h"
#include "system/system_message_pump_win32.h"
#include "system/system_operations.h"
#include "system/system_security.h"
#include "network/sharing.h"

namespace {

int ticks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++ticks; }

std::string TempFolder() {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("wavenest-run-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace

TEST(Win32Shell, RunAndWaitDispatchesTheThreadsMessagesWhileTheChildRuns) {
    ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 1000, CountTick);
    const auto start = std::chrono::steady_clock::now();
    // About three seconds of pinging (one a second), then exit code 3.
    const int code = wavenest::RunAndWait("open", "cmd", "/c ping -n 4 127.0.0.1 >nul & exit 3", "", 100);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    KillTimer(nullptr, timer);
    EXPECT_EQ(code, 3);
    EXPECT_GE(ticks, 1);
    EXPECT_GE(elapsed, std::chrono::milliseconds(2000));
}

TEST(Win32Shell, AProgramThatCannotBeStartedReturnsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(wavenest::RunAndWait("open", "C:\\no\\such\\program.exe", "", "", 5000), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
}

TEST(Win32Shell, FileExistsAndExecutablePath) {
    const std::string self = wavenest::ExecutablePath();
    EXPECT_TRUE(self.ends_with("unit_tests.exe")) << self;
    EXPECT_TRUE(wavenest::FileExists(self));
    EXPECT_FALSE(wavenest::FileExists(self + ".missing"));
    EXPECT_FALSE(wavenest::FileExists(TempFolder()));  // a folder is not a file
    EXPECT_TRUE(wavenest::IsWindowsVistaOrLater());
}

// The system's message as its tools print it: one line, its line end gone;
// nothing for a code the system has no message for.
TEST(Win32Text, SystemErrorTextIsTheSystemsMessageWithoutItsLineEnd) {
    const std::string message = wavenest::SystemErrorText(2);  // ERROR_FILE_NOT_FOUND
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
    EXPECT_NE(message.back(), ' ') << message;
    EXPECT_EQ(wavenest::SystemErrorText(0x2FFFFFFF), "");
}

// A console tool started directly: no command interpreter reads its
// parameters or its output file's path, so a data folder holding % ! & and
// parentheses and a name built to exploit cmd's %VAR:a=b% substitution reach
// the script as they are, and its answer lands in that folder.
TEST(Win32Shell, ADirectlyStartedScriptHostGetsPathsAndNamesAsTheyAre) {
    const std::filesystem::path folder = std::filesystem::path(TempFolder()) / "Wave %OS% & !x! (data)";
    std::filesystem::create_directories(folder);
    const std::string script = (folder / "args.vbs").string();
    std::ofstream(script) << "WScript.Echo \"[\" & WScript.Arguments(0) & \"][\" & WScript.Arguments(1) & \"]\"\r\n";
    const std::string output = (folder / "ics_out").string();
    const std::string name = "%CMDCMDLINE:#=%#&echo injected &";
    const auto parameters = wavenest::SharingHostParameters(script, name, "Local Area Connection* 12", "true");
    ASSERT_TRUE(parameters);
    EXPECT_EQ(wavenest::RunAndWaitWithOutput("cscript", "//nologo " + *parameters, output, 0), 0);
    std::ifstream in(output, std::ios::binary);
    const std::string answer((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(answer.find("[" + name + "][Local Area Connection* 12]"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("injected\r"), std::string::npos) << answer;
}

// The single-instance semaphore: a copy's own is made so that only copies
// can make it; one that another process made first under the name, owned by
// a user or closed to administrators, keeps nobody from starting. A copy
// without elevation cannot open a copy's own and must still know one runs.
TEST(Win32Instance, OnlyACopysOwnSemaphoreMeansACopyIsRunning) {
    using wavenest::InstanceObjectResult;
    const std::wstring name = L"wavenest-instance-test-" + std::to_wstring(GetCurrentProcessId());
    {
        const wavenest::InstanceSemaphore first(name.c_str(), true);
        EXPECT_EQ(first.Result(), InstanceObjectResult::created);
        const wavenest::InstanceSemaphore second(name.c_str(), true);
        EXPECT_EQ(second.Result(), InstanceObjectResult::alreadyExists);
        const wavenest::InstanceSemaphore unelevated(name.c_str(), false);
        EXPECT_EQ(unelevated.Result(), InstanceObjectResult::alreadyExists);
    }
    {
        const wavenest::InstanceSemaphore none(name.c_str(), false);
        EXPECT_EQ(none.Result(), InstanceObjectResult::created) << "nothing there for a copy without elevation";
    }

    // The squatters: owned by this user with everyone let in, and closed to all.
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    BYTE userBytes[256];
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, userBytes, sizeof userBytes, &size));
    CloseHandle(token);
    const PSID user = reinterpret_cast<TOKEN_USER*>(userBytes)->User.Sid;
    SECURITY_DESCRIPTOR open{};
    ASSERT_TRUE(InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorOwner(&open, user, FALSE));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE));  // no list: everyone in
    SECURITY_DESCRIPTOR closed{};
    ASSERT_TRUE(InitializeSecurityDescriptor(&closed, SECURITY_DESCRIPTOR_REVISION));
    ACL empty{};
    ASSERT_TRUE(InitializeAcl(&empty, sizeof empty, ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&closed, TRUE, &empty, FALSE));
    const struct {
        const char* squatter;
        SECURITY_DESCRIPTOR* descriptor;
        InstanceObjectResult elevated, unelevated;
    } cases[] = {
        {"a user's, open to all", &open, InstanceObjectResult::squatted, InstanceObjectResult::squatted},
        // Without elevation it cannot be told from a copy's own.
        {"closed to all", &closed, InstanceObjectResult::squatted, InstanceObjectResult::accessDenied},
    };
    for (const auto& c : cases) {
        SECURITY_ATTRIBUTES attributes{sizeof attributes, c.descriptor, FALSE};
        const std::unique_ptr<void, decltype(&CloseHandle)> held(CreateSemaphoreW(&attributes, 1, 1, name.c_str()),
                                                                 &CloseHandle);
        ASSERT_TRUE(held) << c.squatter;
        const wavenest::InstanceSemaphore elevated(name.c_str(), true);
        EXPECT_EQ(elevated.Result(), c.elevated) << c.squatter;
        EXPECT_EQ(wavenest::DecideInstance(elevated.Result()), wavenest::InstanceDecision::first) << c.squatter;
        const wavenest::InstanceSemaphore unelevated(name.c_str(), false);
        // Wine lets the owner open an object closed to all, which Windows refuses.
        if (c.unelevated != InstanceObjectResult::accessDenied || unelevated.Result() != InstanceObjectResult::squatted) {
            EXPECT_EQ(unelevated.Result(), c.unelevated) << c.squatter;
        }
    }
}

// The connection script's list is in the system's ANSI code page.
TEST(Win32Text, TheAnsiCodePageIsReadAsTheSystemWritesIt) {
    EXPECT_EQ(wavenest::AnsiToUtf8(wavenest::Utf8ToAnsi("R\u00e9seau 2")), "R\u00e9seau 2");
    EXPECT_EQ(wavenest::AnsiToUtf8(""), "");
    if (GetACP() == 1250 || GetACP() == 1252) {
        EXPECT_EQ(wavenest::AnsiToUtf8("R\xe9seau"), "R\u00e9seau");
        EXPECT_EQ(wavenest::Utf8ToAnsi("R\u00e9seau"), "R\xe9seau");
    }
}

// Who may change the program's folder: an access list for the administrators
// and SYSTEM alone (what the setup program sets) is safe; one that lets the
// users change it, or none at all, is not.
TEST(Win32Security, AFolderOthersMayChangeIsTold) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("wavenest-acl-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(root);
    const struct {
        const char* folder;
        const wchar_t* security;  // SDDL
        bool writable;
    } cases[] = {
        {"admins", L"O:BAD:PAI(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)", false},
        {"users modify", L"O:BAD:PAI(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;AU)", true},
        {"users append", L"O:BAD:PAI(A;OICI;FA;;;BA)(A;;0x4;;;BU)", true},
        {"inherit only", L"O:BAD:PAI(A;OICI;FA;;;BA)(A;OICIIO;FA;;;BU)", false},
        {"no list", L"O:BAD:NO_ACCESS_CONTROL", true},
    };
    for (const auto& c : cases) {
        const std::filesystem::path folder = root / c.folder;
        std::filesystem::create_directories(folder);
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(c.security, SDDL_REVISION_1, &descriptor,
                                                                         nullptr))
            << c.folder;
        PSID owner = nullptr;
        PACL dacl = nullptr;
        BOOL present = FALSE, defaulted = FALSE;
        GetSecurityDescriptorOwner(descriptor, &owner, &defaulted);
        GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
        const DWORD set = SetNamedSecurityInfoW(const_cast<wchar_t*>(folder.wstring().c_str()), SE_FILE_OBJECT,
                                                OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                                    PROTECTED_DACL_SECURITY_INFORMATION,
                                                owner, nullptr, dacl, nullptr);
        LocalFree(descriptor);
        ASSERT_EQ(set, static_cast<DWORD>(ERROR_SUCCESS)) << c.folder;
        // A file system that keeps no access lists (Wine's, without extended
        // attributes) gives every file its Unix owner back: nothing to tell.
        PSID readOwner = nullptr;
        PSECURITY_DESCRIPTOR read = nullptr;
        ASSERT_EQ(GetNamedSecurityInfoW(folder.wstring().c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                                        &readOwner, nullptr, nullptr, nullptr, &read),
                  static_cast<DWORD>(ERROR_SUCCESS));
        const bool kept = IsWellKnownSid(readOwner, WinBuiltinAdministratorsSid);
        LocalFree(read);
        if (!kept) GTEST_SKIP() << "the file system keeps no access lists here";
        EXPECT_EQ(wavenest::WritableByOthers(folder.string()), c.writable) << c.folder;
    }
    EXPECT_TRUE(wavenest::WritableByOthers((root / "missing").string())) << "what cannot be read is not trusted";
    std::filesystem::remove_all(root);
}

namespace {

UINT dispatchedMessage = 0;
LRESULT CALLBACK CountDispatched(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message >= WM_APP) dispatchedMessage = message;
    return DefWindowProcW(window, message, w, l);
}

// The dialog navigation the toolkit's main loop gives the window.
bool NavigateLikeADialog(MSG& message) {
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    return root && IsDialogMessageW(root, &message);
}

std::vector<UINT> offered;
bool TakeTheFirstApplicationMessage(MSG& message) {
    if (message.message >= WM_APP) offered.push_back(message.message);
    return message.message == WM_APP;
}

}  // namespace

// The waits that keep the window answering offer each message to the
// toolkit's pre-processing before dispatching it, as its main loop does: a
// message it takes is not dispatched again, and Tab moves the focus on.
TEST(Win32Shell, TheWaitsOfferEachMessageToTheToolkitFirst) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountDispatched;
    windowClass.hInstance = module;
    windowClass.lpszClassName = L"WavenestWaitTest";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    // A window of messages only, which any desktop gives.
    const HWND receiver = CreateWindowExW(0, L"WavenestWaitTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module,
                                          nullptr);
    ASSERT_NE(receiver, nullptr);
    wavenest::SetWaitMessageFilter(&TakeTheFirstApplicationMessage);
    PostMessageW(receiver, WM_APP, 0, 0);
    PostMessageW(receiver, WM_APP + 1, 0, 0);
    wavenest::PauseDispatching(50);
    EXPECT_EQ(offered, (std::vector<UINT>{WM_APP, WM_APP + 1}));
    EXPECT_EQ(dispatchedMessage, static_cast<UINT>(WM_APP + 1)) << "the one taken is not dispatched";
    wavenest::SetWaitMessageFilter(nullptr);
    DestroyWindow(receiver);

    const HWND frame = CreateWindowExW(WS_EX_CONTROLPARENT, L"WavenestWaitTest", L"Wait", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       0, 0, 200, 100, nullptr, nullptr, module, nullptr);
    if (!frame) {
        UnregisterClassW(L"WavenestWaitTest", module);
        GTEST_SKIP() << "this desktop shows no windows";
    }
    const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    const HWND first = CreateWindowW(L"BUTTON", L"&Start", buttonStyle, 0, 0, 80, 30, frame, nullptr, module, nullptr);
    const HWND second = CreateWindowW(L"BUTTON", L"S&top", buttonStyle, 90, 0, 80, 30, frame, nullptr, module, nullptr);

    wavenest::SetWaitMessageFilter(&NavigateLikeADialog);
    SetForegroundWindow(frame);
    SetFocus(first);
    if (GetFocus() != first) {
        wavenest::SetWaitMessageFilter(nullptr);
        DestroyWindow(frame);
        UnregisterClassW(L"WavenestWaitTest", module);
        GTEST_SKIP() << "this desktop gives the test window no keyboard focus";
    }
    PostMessageW(first, WM_KEYDOWN, VK_TAB, 0);
    wavenest::PauseDispatching(50);
    EXPECT_EQ(GetFocus(), second) << "Tab moves on during a pause";
    wavenest::SetWaitMessageFilter(nullptr);
    DestroyWindow(frame);
    UnregisterClassW(L"WavenestWaitTest", module);
}
