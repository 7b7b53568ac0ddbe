#pragma once
// The named semaphore that marks a running copy on Windows; toolkit-free, so
// that the cross-built unit tests meet the system's own answers.
//
// The name is in the session's own namespace (no "Global\"), so copies in
// other sessions do not see it. Any process of the session may take a name
// there first, so the object says whose it is: an elevated copy makes it
// owned by the Administrators group and open to the administrators and
// SYSTEM alone, which no process without elevation can, and an object under
// the name that is not so made is a squatter's, which keeps nobody out.
#include "app/instance_decision.h"

namespace wavenest {

class InstanceSemaphore {
public:
    InstanceSemaphore() = default;
    // Creates the named semaphore, or opens it when it exists; Result() says
    // which, or why neither. `elevated`: this process has administrator
    // rights, so a copy's object would open for it. The handle is held
    // until Close or destruction.
    InstanceSemaphore(const wchar_t* name, bool elevated);
    ~InstanceSemaphore();
    InstanceSemaphore(const InstanceSemaphore&) = delete;
    InstanceSemaphore& operator=(const InstanceSemaphore&) = delete;

    InstanceObjectResult Result() const { return result_; }
    void Close();

private:
    void* handle_ = nullptr;
    InstanceObjectResult result_ = InstanceObjectResult::failed;
};

// True when the kernel object's owner is the Administrators group or SYSTEM.
bool OwnedByAdministrators(void* handle);

}  // namespace wavenest
