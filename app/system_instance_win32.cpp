#include "app/system_instance_win32.h"

#include <windows.h>

#include "app/utf16.h"

namespace wavenest {

InstanceSemaphore::InstanceSemaphore(const std::string& name) {
    const std::u16string wide = Utf8ToUtf16(name);
    handle_ = ::CreateSemaphoreW(nullptr, 1, 1, reinterpret_cast<const wchar_t*>(wide.c_str()));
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
