#include "system/system_operations.h"

// A key's lifetime is the same on every platform; only opening and closing
// one is the system's (Close is defined beside each implementation).
namespace wavenest {

RegistryKey::~RegistryKey() { Close(); }

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : open_(other.open_), result_(other.result_), handle_(other.handle_), path_(std::move(other.path_)) {
    other.open_ = false;
    other.handle_ = nullptr;
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        Close();
        open_ = other.open_;
        result_ = other.result_;
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        other.open_ = false;
        other.handle_ = nullptr;
    }
    return *this;
}

}  // namespace wavenest
