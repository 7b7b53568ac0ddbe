// The system operations on Windows: the registry, the shell and the process
// token through the Win32 calls. Every handle is owned by an object.
#include <windows.h>
#include <shellapi.h>
#include <versionhelpers.h>

#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

#include "system/system_message_pump_win32.h"
#include "system/system_operations.h"
#include "system/system_tool_path_win32.h"
#include "app/utf16.h"

namespace wavenest {

namespace {

// Reads and writes the machine's registry, starts programs hidden and waits for them, and asks
// Windows about files, error texts and elevation. UTF-8 texts are widened by Wide on the way in,
// and Narrow turns results back. Shell runs go through ShellRun and captured console runs through
// CreateProcessW; both look the program up with SystemToolPath. Both waiting runs end in
// WaitDispatching, which shares DispatchWaitingMessages and its one filter with PauseDispatching,
// so the filter must be set before a wait begins. Handles are closed by the objects that hold
// them, on early returns too.
constexpr DWORD readBufferBytes = 1024;

// wchar_t is a 16-bit unit on Windows, so the UTF-16 units are copied one for one and surrogate
// pairs stay intact.
std::wstring Wide(const std::string& text) {
    const std::u16string units = Utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

// The length is counted in UTF-16 units and no closing NUL is looked for, so a part of a longer
// buffer can be passed, as SystemErrorText does.
std::string Narrow(const wchar_t* text, std::size_t length) {
    return Utf16ToUtf8(std::u16string(text, text + length));
}

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// unique_ptr skips the closer only for null. CreateFileW reports failure as INVALID_HANDLE_VALUE,
// which is not null, so its callers test for that before handing the handle over.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The key is opened with just the rights asked for and never created; the result is empty when the
// open fails, whatever the cause.
UniqueKey OpenMachineKey(const std::string& keyPath, REGSAM access, LONG* error = nullptr) {
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(keyPath).c_str(), 0, access, &key);
    if (error) *error = rc;
    return UniqueKey(rc == ERROR_SUCCESS ? key : nullptr);
}

// Shared by both write functions, which differ only in type and number of NULs. The key is opened
// first, so a missing or denied key gives 0 and a refused write gives -1.
int WriteValue(const std::string& keyPath, const std::string& valueName, DWORD type, const std::string& text,
               int terminators) {
    const UniqueKey key = OpenMachineKey(keyPath, KEY_SET_VALUE);
    if (!key) return 0;
    std::wstring data = Wide(text);
    // The registry stores exactly the bytes it is given, so the NULs must be part of the data.
    // "abc" becomes 4 units (8 bytes) as REG_SZ and 5 units (10 bytes) as REG_MULTI_SZ, whose
    // second NUL ends the list.
    data.append(static_cast<std::size_t>(terminators), L'\0');
    const LONG rc = RegSetValueExW(key.get(), Wide(valueName).c_str(), 0, type,
                                   reinterpret_cast<const BYTE*>(data.data()),
                                   static_cast<DWORD>(data.size() * sizeof(wchar_t)));
    return rc == ERROR_SUCCESS ? 1 : -1;
}

REGSAM AccessMask(RegistryAccess access) {
    switch (access) {
        case RegistryAccess::read: return KEY_READ;
        // Neither creating nor deleting subkeys is included, so a key opened this way can change
        // its values but not the tree below it.
        case RegistryAccess::readWrite: return KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_ENUMERATE_SUB_KEYS;
        case RegistryAccess::full: return KEY_ALL_ACCESS;
    }
    // Reached only by a value outside the enumeration, which gets the least access.
    return KEY_READ;
}

// Both "not found" codes count as one answer, since either the last level or a parent may be
// missing. Codes not listed, access denied among them, become failed.
RegistryResult ToResult(LONG rc) {
    switch (rc) {
        case ERROR_SUCCESS: return RegistryResult::ok;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return RegistryResult::notFound;
        case ERROR_NO_MORE_ITEMS: return RegistryResult::noMoreItems;
        default: return RegistryResult::failed;
    }
}

// ShellExecuteEx with the window hidden; the process handle when asked for
// and the shell started a process.
UniqueHandle ShellRun(const std::string& verb, const std::string& file, const std::string& parameters,
                      const std::string& directory, bool wantProcess) {
    // SHELLEXECUTEINFOW holds bare pointers, so these strings, like the two resolved ones below,
    // must stay alive until ShellExecuteExW has returned.
    const std::wstring wideVerb = Wide(verb), wideFile = Wide(file), wideParameters = Wide(parameters),
                       wideDirectory = Wide(directory);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // Without SEE_MASK_NOCLOSEPROCESS the shell hands back no process handle, and there would be
    // nothing to wait on.
    info.fMask = wantProcess ? SEE_MASK_NOCLOSEPROCESS : SEE_MASK_DEFAULT;
    // A bare tool name is taken from the system folder, and a run that names
    // no folder runs there, so that nothing planted beside the program or in
    // the current folder is started with the program's rights.
    const std::wstring resolvedFile = SystemToolPath(wideFile);
    const std::wstring runDirectory = wideDirectory.empty() ? SystemDirectory() : wideDirectory;
    info.lpVerb = wideVerb.c_str();
    info.lpFile = resolvedFile.c_str();
    info.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
    info.lpDirectory = runDirectory.empty() ? nullptr : runDirectory.c_str();
    info.nShow = SW_HIDE;
    if (!ShellExecuteExW(&info)) return UniqueHandle();
    // The shell can succeed without starting a process, for instance when a running program takes
    // the request; the handle is then null and RunAndWait returns -1.
    return UniqueHandle(info.hProcess);
}

}  // namespace

// GetSystemDirectoryW returns the length without the NUL, or the size needed when the buffer is
// too small, hence the test against MAX_PATH. Empty means failure, and the callers here check for
// it.
std::wstring SystemDirectory() {
    std::array<wchar_t, MAX_PATH + 1> buffer{};
    const UINT length = GetSystemDirectoryW(buffer.data(), MAX_PATH);
    if (length == 0 || length > MAX_PATH) return std::wstring();
    return std::wstring(buffer.data(), length);
}

// Turns a bare name into a full path in the system folder: "netsh" becomes the folder plus
// "\netsh.exe", while a name with a dot keeps its own ending. A name holding a slash, backslash or
// colon is already a path and comes back unchanged, as does one with no such file there.
// RunAndWaitWithOutput relies on "unchanged" to tell whether the lookup succeeded.
std::wstring SystemToolPath(const std::wstring& program) {
    if (program.empty() || program.find_first_of(L"\\/:") != std::wstring::npos) return program;
    const std::wstring folder = SystemDirectory();
    if (folder.empty()) return program;
    std::wstring candidate = folder + L"\\" + program;
    if (program.find(L'.') == std::wstring::npos) candidate += L".exe";
    const DWORD attributes = GetFileAttributesW(candidate.c_str());
    // A folder of the same name has valid attributes too, so it is ruled out separately.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return program;
    return candidate;
}

// ---- Registry values -------------------------------------------------------

std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName) {
    const UniqueKey key = OpenMachineKey(keyPath, KEY_QUERY_VALUE);
    if (!key) return "ERR0R";
    // One unit more than is offered, so that data filling the offer still ends.
    std::array<wchar_t, readBufferBytes / sizeof(wchar_t) + 1> buffer{};
    // In bytes, not units. 511 characters and their NUL fill the 1024 bytes exactly; one character
    // more makes the query fail, so a longer text is reported as an error rather than cut short.
    DWORD size = readBufferBytes;
    if (RegQueryValueExW(key.get(), Wide(valueName).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS)
        return "ERR0R";
    // Stops at the first NUL, so of a REG_MULTI_SZ value only the first string is returned.
    return Narrow(buffer.data(), std::wcslen(buffer.data()));
}

int WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& text) {
    return WriteValue(keyPath, valueName, REG_SZ, text, 1);
}

int WriteRegistryMultiString(const std::string& keyPath, const std::string& valueName, const std::string& text) {
    return WriteValue(keyPath, valueName, REG_MULTI_SZ, text, 2);
}

void DeleteRegistryValue(const std::string& keyPath, const std::string& valueName) {
    // Full access is requested, so the value stays, without any report, when the caller lacks one
    // of those rights.
    if (const UniqueKey key = OpenMachineKey(keyPath, KEY_ALL_ACCESS))
        RegDeleteValueW(key.get(), Wide(valueName).c_str());
}

// ---- Registry keys ---------------------------------------------------------

void RegistryKey::Close() {
    if (handle_) RegCloseKey(static_cast<HKEY>(handle_));
    handle_ = nullptr;
    open_ = false;
}

RegistryKey RegistryKey::Open(const std::string& keyPath, RegistryAccess access) {
    RegistryKey key;
    HKEY raw = nullptr;
    const LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(keyPath).c_str(), 0, AccessMask(access), &raw);
    // Recorded for failure as well as success, so a key that is not open still says whether it was
    // missing or something else went wrong.
    key.result_ = ToResult(rc);
    if (rc == ERROR_SUCCESS) {
        key.handle_ = raw;
        key.open_ = true;
    }
    return key;
}

RegistryKey RegistryKey::Create(const std::string& keyPath, RegistryAccess access) {
    RegistryKey key;
    HKEY raw = nullptr;
    // Non-volatile keys survive a restart. The last argument is null, so the caller is not told
    // whether the key was created or already there.
    const LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wide(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    AccessMask(access), nullptr, &raw, nullptr);
    key.result_ = ToResult(rc);
    if (rc == ERROR_SUCCESS) {
        key.handle_ = raw;
        key.open_ = true;
    }
    return key;
}

RegistryResult RegistryKey::SubkeyName(std::uint32_t index, std::string& name) const {
    if (!open_) return RegistryResult::failed;
    std::array<wchar_t, 1024> buffer{};
    // On the way in the length counts the whole buffer, on the way out the characters without the
    // NUL, which is what Narrow needs. Windows limits a key name to 255 characters, so the buffer
    // has ample room.
    DWORD length = static_cast<DWORD>(buffer.size());
    const LONG rc = RegEnumKeyExW(static_cast<HKEY>(handle_), index, buffer.data(), &length, nullptr, nullptr,
                                  nullptr, nullptr);
    // On any other result the caller's `name` keeps its old content, so the result must be checked
    // first.
    if (rc == ERROR_SUCCESS) name = Narrow(buffer.data(), length);
    return ToResult(rc);
}

RegistryResult RegistryKey::DeleteSubkey(const std::string& subkeyPath) const {
    // An empty path is turned away here, so the system is never asked to delete without a subkey
    // being named.
    if (!open_ || subkeyPath.empty()) return RegistryResult::failed;
    return ToResult(RegDeleteKeyW(static_cast<HKEY>(handle_), Wide(subkeyPath).c_str()));
}

// ---- Files and shell runs --------------------------------------------------

bool FileExists(const std::string& path) {
    // Sharing both ways lets a file that another program is writing still be opened, if that
    // program allows readers. A folder gives false, since opening one needs a flag not passed
    // here.
    HANDLE raw = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE) return false;
    const UniqueHandle file(raw);
    return true;
}

std::string ExecutablePath() {
    std::array<wchar_t, 2048> buffer{};
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A path too long for the buffer is cut and reported with the full buffer size, so that length
    // counts as failure and gives an empty text.
    return length > 0 && length < buffer.size() ? Narrow(buffer.data(), length) : std::string();
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
    // The wide environment: the narrow one is in the code page, not UTF-8.
    const std::wstring wideName = Wide(name);
    // Asked without a buffer, the call returns the size including the NUL; the second call returns
    // the length without it. For "abc" that is 4, then 3.
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>("");
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    if (length == 0 || length >= size) return std::nullopt;
    return Narrow(value.data(), length);
}

std::string SystemErrorText(unsigned code) {
    wchar_t* message = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the cast pointer. Inserts are ignored because no arguments are supplied, so a "%1"
    // in a message stays as it is.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    // Memory from FormatMessageW must go back through LocalFree. It is owned before the length is
    // tested, so the early return frees it as well.
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(message, &LocalFree);
    if (length == 0 || !message) return std::string();
    std::wstring_view text(message, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.remove_suffix(1);
    return Narrow(text.data(), text.size());
}

bool SetEnvironmentVariableTo(const std::string& name, const std::string& value) {
    return SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str()) != 0;
}

std::string AnsiToUtf8(std::string_view bytes) {
    // The conversion calls count in int, so a longer text is refused rather than passed with a
    // wrapped size.
    if (bytes.empty() || bytes.size() > INT_MAX) return std::string();
    const int size = static_cast<int>(bytes.size());
    // The first call only measures. The size is passed explicitly, so the count includes no added
    // NUL and the string can be made exactly that long.
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (units <= 0) return std::string();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), units) != units) return std::string();
    return Narrow(wide.data(), wide.size());
}

std::string Utf8ToAnsi(std::string_view text) {
    const std::wstring wide = Wide(std::string(text));
    if (wide.empty() || wide.size() > INT_MAX) return std::string();
    const int units = static_cast<int>(wide.size());
    // The two null arguments leave the replacement character to the system and ask for no report,
    // so the caller cannot tell that a character was replaced.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_ACP, 0, wide.data(), units, bytes.data(), size, nullptr, nullptr) != size)
        return std::string();
    return bytes;
}

void RunDetached(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory) {
    (void)ShellRun(verb, file, parameters, directory, false);
}

namespace {

// Null until SetWaitMessageFilter is called. It is read without a lock for each message, which is
// why it is to be set before any wait.
WaitMessageFilter waitMessageFilter = nullptr;

}  // namespace

void SetWaitMessageFilter(WaitMessageFilter filter) {
    waitMessageFilter = filter;
}

void DispatchWaitingMessages() {
    MSG message;
    // Runs until the queue is empty. MsgWaitForMultipleObjects wakes for input that is new since
    // the queue was last looked at, so a message left behind could lie there until another one
    // arrived.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A message the filter took is finished; dispatching it as well would make the window act
        // on it twice.
        if (waitMessageFilter && waitMessageFilter(message)) continue;
        TranslateMessage(&message);  // keys become characters in the fields
        DispatchMessageW(&message);
    }
}

namespace {

// Waits for the process while the thread's messages keep being dispatched,
// pauses, and returns its exit code.
int WaitDispatching(HANDLE handle, int pauseMs) {
    // Wake for the process's end or any input for this thread.
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        DispatchWaitingMessages();
    DWORD exitCode = 0;
    // Becomes -1 in the returned int, the same value the callers give for a program that could not
    // be started.
    if (!GetExitCodeProcess(handle, &exitCode)) exitCode = static_cast<DWORD>(-1);
    PauseDispatching(pauseMs);
    return static_cast<int>(exitCode);
}

}  // namespace

void PauseDispatching(int milliseconds) {
    if (milliseconds <= 0) return;
    // The end is fixed once, so messages handled meanwhile do not lengthen the pause: in one of
    // 500 ms, a message that arrives after 120 ms and takes 30 ms leaves 350 ms to wait.
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    // With no handle to wait on, the wait ends at the time or on new input
    // for this thread, which is dispatched before waiting again.
    for (ULONGLONG now = GetTickCount64(); now < until; now = GetTickCount64()) {
        // Uses the very `now` the loop has just tested; a fresh reading could already lie past
        // `until` and wrap the difference to a huge wait.
        const DWORD left = static_cast<DWORD>(until - now);
        const DWORD woke = MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
        if (woke == WAIT_FAILED) {
            Sleep(left);  // never spun on: the pause is still kept
            return;
        }
        // With no handles in the wait, WAIT_OBJECT_0 itself means input; in WaitDispatching one
        // handle comes first, so input is WAIT_OBJECT_0 + 1 there. A timeout goes back to the
        // loop's test, which ends the pause.
        if (woke == WAIT_OBJECT_0) DispatchWaitingMessages();
    }
}

int RunAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
               const std::string& directory, int pauseMs) {
    const UniqueHandle process = ShellRun(verb, file, parameters, directory, true);
    if (!process) return -1;
    return WaitDispatching(process.get(), pauseMs);
}

int RunAndWaitWithOutput(const std::string& program, const std::string& parameters, const std::string& outputPath,
                         int pauseMs) {
    const std::wstring wideProgram = Wide(program);
    const std::wstring resolved = SystemToolPath(wideProgram);
    // Only the output file is handed down, and only to this child.
    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof inheritable;
    inheritable.bInheritHandle = TRUE;
    // CREATE_ALWAYS empties an existing file before the program is started, so the old content is
    // gone even when the start fails. Others may read the file while the program writes.
    HANDLE rawOutput = CreateFileW(Wide(outputPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (rawOutput == INVALID_HANDLE_VALUE) return -1;
    const UniqueHandle output(rawOutput);
    // The child reads an immediate end of input from NUL instead of waiting for typing, and its
    // error output is discarded rather than mixed into the file.
    HANDLE rawNothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inheritable, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const UniqueHandle nothing(rawNothing == INVALID_HANDLE_VALUE ? nullptr : rawNothing);

    // The program's own name quoted by the C runtime's rules, then the
    // parameters exactly as given; the child's own splitting reads them.
    std::wstring commandLine = L"\"" + resolved + L"\"";
    if (!parameters.empty()) commandLine += L" " + Wide(parameters);
    const std::wstring runDirectory = SystemDirectory();

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = nothing.get();
    startup.hStdOutput = output.get();
    startup.hStdError = nothing.get();
    PROCESS_INFORMATION info{};
    // A tool missing from the system folder is searched for as before.
    const wchar_t* application = resolved != wideProgram ? resolved.c_str() : nullptr;
    // CreateProcessW may write into the command line, so it gets the string's own modifiable
    // buffer. Handle inheritance must be on for the standard handles to reach the child.
    if (!CreateProcessW(application, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        runDirectory.empty() ? nullptr : runDirectory.c_str(), &startup, &info))
        return -1;
    const UniqueHandle process(info.hProcess);
    // Not used further, but the caller owns both returned handles; closing them does not end the
    // program.
    const UniqueHandle thread(info.hThread);
    return WaitDispatching(process.get(), pauseMs);
}

// ---- The system ------------------------------------------------------------

bool IsElevated() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    const UniqueHandle token(raw);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size)) return false;
    return elevation.TokenIsElevated != 0;
}

// Vista is version 6.0, so Windows 7 (6.1) passes and XP (5.1) does not.
bool IsWindowsVistaOrLater() { return IsWindowsVistaOrGreater(); }

}  // namespace wavenest
