// The security facts on Windows. RtlGenRandom (advapi32's SystemFunction036)
// is the system's random source on every version the program runs on, and
// advapi32 is a Known DLL already imported, so nothing is loaded for it.
#include "system/system_security.h"

#include <windows.h>
#include <aclapi.h>
#include <ntsecapi.h>
#include <sddl.h>

#include <algorithm>
#include <climits>

#include "app/utf16.h"

namespace wavenest {

bool FillWithSystemRandom(unsigned char* buffer, std::size_t size) {
    while (size > 0) {
        const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(size, ULONG_MAX));
        if (!RtlGenRandom(buffer, chunk)) return false;
        buffer += chunk;
        size -= chunk;
    }
    return true;
}

namespace {

// The rights that change a file or folder, its content or its rights.
constexpr ACCESS_MASK changingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                       FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE |
                                       GENERIC_ALL | MAXIMUM_ALLOWED;

// TrustedInstaller's service SID (NT SERVICE\TrustedInstaller).
constexpr wchar_t trustedInstallerSid[] = L"S-1-5-80-956008885-3425701886-2083596412-1497427437-1947373599";

bool Trusted(PSID sid) {
    if (::IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || ::IsWellKnownSid(sid, WinLocalSystemSid) ||
        ::IsWellKnownSid(sid, WinCreatorOwnerSid))
        return true;
    PSID installer = nullptr;
    if (!::ConvertStringSidToSidW(trustedInstallerSid, &installer)) return false;
    const bool same = ::EqualSid(sid, installer) != FALSE;
    ::LocalFree(installer);
    return same;
}

}  // namespace

bool WritableByOthers(const std::string& path) {
    const std::u16string wide = Utf8ToUtf16(path);
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(reinterpret_cast<const wchar_t*>(wide.c_str()), SE_FILE_OBJECT,
                                OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &dacl,
                                nullptr, &descriptor) != ERROR_SUCCESS)
        return true;
    bool others = !owner || !Trusted(owner) || !dacl;
    for (DWORD i = 0; !others && i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        if (!::GetAce(dacl, i, &entry)) {
            others = true;
            break;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        // Entries only passed on to what the folder holds do not apply to it.
        if (header->AceFlags & INHERIT_ONLY_ACE) continue;
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE && header->AceType != ACCESS_ALLOWED_CALLBACK_ACE_TYPE)
            continue;
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        if ((allowed->Mask & changingRights) == 0) continue;
        others = !Trusted(const_cast<DWORD*>(&allowed->SidStart));
    }
    ::LocalFree(descriptor);
    return others;
}

}  // namespace wavenest
