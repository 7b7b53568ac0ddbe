#pragma once
// The named semaphore that marks a running copy on Windows; toolkit-free, so
// that the cross-built unit tests meet the system's own answers.
#include "app/instance_decision.h"

namespace wavenest {

class InstanceSemaphore {
public:
    InstanceSemaphore() = default;
    // Creates the named semaphore, or opens it when it exists; Result() says
    // which, or why neither. The handle is held until Close or destruction.
    explicit InstanceSemaphore(const wchar_t* name);
    ~InstanceSemaphore();
    InstanceSemaphore(const InstanceSemaphore&) = delete;
    InstanceSemaphore& operator=(const InstanceSemaphore&) = delete;

    InstanceObjectResult Result() const { return result_; }
    void Close();

private:
    void* handle_ = nullptr;
    InstanceObjectResult result_ = InstanceObjectResult::failed;
};

}  // namespace wavenest
