// The protected working folder on Windows: %ProgramData%\Wavenest, owned by
// the Administrators group, with an access list of its own (nothing
// inherited) that lets only Administrators and SYSTEM in. Every check goes
// through a handle opened without following a reparse point, so a junction
// put in the folder's place is seen as one, never as the place it points to.
#include <windows.h>
#include <aclapi.h>
#include <knownfolders.h>
#include <sddl.h>
#include <shlobj.h>

#include <memory>
#include <type_traits>

#include "app/utf16.h"
#include "system/system_operations.h"

namespace wavenest {

namespace {

// Owner Administrators; full access for Administrators and SYSTEM, handed
// down to what the folder holds; P: the list inherits nothing from above.
constexpr const wchar_t* folderDescriptor = L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";

std::wstring Wide(const std::string& text) {
    const std::u16string units = Utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

std::wstring WithoutTrailingSeparator(std::wstring path) {
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};
using LocalMemory = std::unique_ptr<void, LocalFreer>;

// The object itself, never what a reparse point leads to; a folder needs
// the backup flag to be opened at all.
UniqueHandle OpenItself(const std::wstring& path, DWORD access) {
    HANDLE raw = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return UniqueHandle(raw == INVALID_HANDLE_VALUE ? nullptr : raw);
}

bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) { return sid && IsValidSid(sid) && IsWellKnownSid(sid, type); }

bool IsAdministratorsOrSystem(PSID sid) {
    return IsWellKnown(sid, WinBuiltinAdministratorsSid) || IsWellKnown(sid, WinLocalSystemSid);
}

// Owner Administrators or SYSTEM, an access list present (none would let
// everyone in) whose every allowing entry names one of the two.
// `ownListOnly`: no inherited entry and the list protected from the parent's.
bool OnlyAdministrators(HANDLE handle, bool ownListOnly) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR raw = nullptr;
    if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                        nullptr, &dacl, nullptr, &raw) != ERROR_SUCCESS)
        return false;
    const LocalMemory descriptor(raw);
    if (!IsAdministratorsOrSystem(owner) || !dacl) return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(raw, &control, &revision)) return false;
    if (ownListOnly && !(control & SE_DACL_PROTECTED)) return false;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(dacl, i, &entry)) return false;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if (ownListOnly && (header->AceFlags & INHERITED_ACE)) return false;
        if (header->AceType == ACCESS_DENIED_ACE_TYPE) continue;
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) return false;  // object and callback entries: not ours
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        if (!IsAdministratorsOrSystem(const_cast<DWORD*>(&allowed->SidStart))) return false;
    }
    return true;
}

// A plain folder or a plain file with one name, as the handle sees it.
bool PlainItem(HANDLE handle, bool folder) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return false;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
    const bool isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (isFolder != folder) return false;
    return folder || info.nNumberOfLinks == 1;
}

}  // namespace

std::string ProtectedWorkFolder() {
    PWSTR raw = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_ProgramData, KF_FLAG_DEFAULT, nullptr, &raw);
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(raw, &CoTaskMemFree);
    if (FAILED(hr) || !raw || !*raw) return std::string();
    std::wstring folder = WithoutTrailingSeparator(raw);
    folder += L"\\Wavenest\\";
    return Utf16ToUtf8(std::u16string(folder.begin(), folder.end()));
}

bool SecureWorkFolder(const std::string& folder) {
    const std::wstring path = WithoutTrailingSeparator(Wide(folder));
    if (path.empty()) return false;
    PSECURITY_DESCRIPTOR raw = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(folderDescriptor, SDDL_REVISION_1, &raw, nullptr))
        return false;
    const LocalMemory descriptor(raw);
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = raw;
    if (!CreateDirectoryW(path.c_str(), &attributes)) {
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
        // Someone's folder, or ours from an earlier run: taken over, unless
        // it is a reparse point, whose target is nobody's business here.
        const UniqueHandle handle = OpenItself(path, READ_CONTROL | WRITE_DAC | WRITE_OWNER | FILE_READ_ATTRIBUTES);
        if (!handle || !PlainItem(handle.get(), true)) return false;
        PSID owner = nullptr;
        PACL dacl = nullptr;
        BOOL present = FALSE, defaulted = FALSE;
        if (!GetSecurityDescriptorOwner(raw, &owner, &defaulted) ||
            !GetSecurityDescriptorDacl(raw, &present, &dacl, &defaulted) || !present)
            return false;
        if (SetSecurityInfo(handle.get(), SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                PROTECTED_DACL_SECURITY_INFORMATION,
                            owner, nullptr, dacl, nullptr) != ERROR_SUCCESS)
            return false;
    }
    return IsProtectedFolder(folder);
}

bool IsProtectedFolder(const std::string& folder) {
    const std::wstring path = WithoutTrailingSeparator(Wide(folder));
    if (path.empty()) return false;
    const UniqueHandle handle = OpenItself(path, READ_CONTROL | FILE_READ_ATTRIBUTES);
    return handle && PlainItem(handle.get(), true) && OnlyAdministrators(handle.get(), true);
}

bool IsProtectedFile(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return false;
    const UniqueHandle handle = OpenItself(wide, READ_CONTROL | FILE_READ_ATTRIBUTES);
    return handle && PlainItem(handle.get(), false) && OnlyAdministrators(handle.get(), false);
}

}  // namespace wavenest
