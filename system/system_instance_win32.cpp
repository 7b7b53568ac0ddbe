#include "system/system_instance_win32.h"

#include <windows.h>
#include <aclapi.h>

namespace wavenest {

namespace {

// A SID of the system's well-known kind, in a buffer of its own.
struct WellKnownSid {
    explicit WellKnownSid(WELL_KNOWN_SID_TYPE type) {
        DWORD size = sizeof bytes;
        valid = ::CreateWellKnownSid(type, nullptr, bytes, &size) != FALSE;
    }
    PSID get() { return valid ? static_cast<PSID>(bytes) : nullptr; }
    BYTE bytes[SECURITY_MAX_SID_SIZE];
    bool valid = false;
};

// Owned by the Administrators group; all rights to it and to SYSTEM, none to
// anyone else.
struct CopyOnlySecurity {
    CopyOnlySecurity() {
        if (!administrators.get() || !system.get()) return;
        if (!::InitializeAcl(&acl.header, sizeof acl, ACL_REVISION)) return;
        if (!::AddAccessAllowedAce(&acl.header, ACL_REVISION, GENERIC_ALL, administrators.get())) return;
        if (!::AddAccessAllowedAce(&acl.header, ACL_REVISION, GENERIC_ALL, system.get())) return;
        if (!::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)) return;
        if (!::SetSecurityDescriptorOwner(&descriptor, administrators.get(), FALSE)) return;
        if (!::SetSecurityDescriptorDacl(&descriptor, TRUE, &acl.header, FALSE)) return;
        attributes = {sizeof attributes, &descriptor, FALSE};
        valid = true;
    }
    WellKnownSid administrators{WinBuiltinAdministratorsSid};
    WellKnownSid system{WinLocalSystemSid};
    union {
        ACL header;
        BYTE bytes[256];
    } acl{};
    SECURITY_DESCRIPTOR descriptor{};
    SECURITY_ATTRIBUTES attributes{};
    bool valid = false;
};

}  // namespace

bool OwnedByAdministrators(void* handle) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(handle, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS)
        return false;
    const bool ours = owner && (::IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
                                ::IsWellKnownSid(owner, WinLocalSystemSid));
    ::LocalFree(descriptor);
    return ours;
}

InstanceSemaphore::InstanceSemaphore(const wchar_t* name, bool elevated) {
    CopyOnlySecurity security;
    DWORD error = ERROR_SUCCESS;
    if (elevated && security.valid) {
        handle_ = ::CreateSemaphoreW(&security.attributes, 1, 1, name);
        error = ::GetLastError();
        if (handle_ && error != ERROR_ALREADY_EXISTS) {
            result_ = InstanceObjectResult::created;
            return;
        }
    } else {
        // Without elevation no copy's object can be made: only whether one
        // is there counts (this copy starts again elevated).
        // READ_CONTROL as well: its owner is read through the handle.
        handle_ = ::OpenSemaphoreW(SYNCHRONIZE | READ_CONTROL, FALSE, name);
        error = handle_ ? ERROR_ALREADY_EXISTS : ::GetLastError();
        if (!handle_ && error == ERROR_FILE_NOT_FOUND) {
            result_ = InstanceObjectResult::created;
            return;
        }
    }
    if (handle_) {
        // There already: a copy's, or a squatter's.
        result_ = OwnedByAdministrators(handle_) ? InstanceObjectResult::alreadyExists
                                                 : InstanceObjectResult::squatted;
        if (result_ == InstanceObjectResult::squatted) Close();
        return;
    }
    if (error == ERROR_ACCESS_DENIED)
        // A copy's object always opens for administrators: for an elevated
        // process one that does not is a squatter's.
        result_ = elevated ? InstanceObjectResult::squatted : InstanceObjectResult::accessDenied;
    else
        result_ = InstanceObjectResult::failed;
}

InstanceSemaphore::~InstanceSemaphore() { Close(); }

void InstanceSemaphore::Close() {
    if (handle_) ::CloseHandle(handle_);
    handle_ = nullptr;
}

}  // namespace wavenest
