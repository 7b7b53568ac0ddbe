#include "system/system_instance_win32.h"

#include <windows.h>

namespace wavenest {

InstanceSemaphore::InstanceSemaphore(const wchar_t* name) {
    handle_ = ::CreateSemaphoreW(nullptr, 1, 1, name);
    const DWORD error = ::GetLastError();
    if (handle_)
        result_ = error == ERROR_ALREADY_EXISTS ? InstanceObjectResult::alreadyExists : InstanceObjectResult::created;
    else
        result_ = error == ERROR_ACCESS_DENIED ? InstanceObjectResult::accessDenied : InstanceObjectResult::failed;
}

InstanceSemaphore::~InstanceSemaphore() { Close(); }

void InstanceSemaphore::Close() {
    if (handle_) ::CloseHandle(handle_);
    handle_ = nullptr;
}

}  // namespace wavenest
