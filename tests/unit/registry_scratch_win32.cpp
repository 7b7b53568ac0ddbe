/*
 * Implements the scratch registry on the Windows registry API, with each path taken below
 * HKEY_LOCAL_MACHINE. Every accessor opens its key, does one thing and closes the handle on
 * return, so no open handle is kept between calls. Failures come back as false or an empty
 * optional.
 */
#include <windows.h>

#include "app/utf16.h"
#include "tests/unit/registry_scratch.h"

namespace wavenest::test {

namespace {

// wchar_t is 16 bits wide on Windows, so the UTF-16 units copy over one to one.
std::wstring Wide(const std::string& text) {
    const std::u16string units = Utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

// Owns one open handle and closes it on every way out of a function. Copying is disabled because
// two owners would close the same handle twice.
class Key {
public:
    explicit Key(HKEY key) : key_(key) {}
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_;
};

}  // namespace

ScratchRegistry::ScratchRegistry() {
    // Clears what an interrupted run may have left; if the key is absent the call just fails and
    // the result is ignored.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, Wide(key).c_str());
    CreateKey(key);
}

ScratchRegistry::~ScratchRegistry() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, Wide(key).c_str()); }

bool ScratchRegistry::CreateKey(const std::string& keyPath) {
    HKEY raw = nullptr;
    // Creates missing parent keys too, and succeeds by opening the key if it already exists.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wide(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &raw, nullptr) != ERROR_SUCCESS)
        return false;
    Key closer(raw);
    return true;
}

bool ScratchRegistry::SetRaw(const std::string& keyPath, const std::string& name, std::uint32_t type,
                             const std::vector<std::uint8_t>& data) {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(keyPath).c_str(), 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS)
        return false;
    Key k(raw);
    // The bytes go in as given, without an added terminator, so tests can store text that lacks
    // its NUL.
    return RegSetValueExW(k.get(), Wide(name).c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())) ==
           ERROR_SUCCESS;
}

std::optional<RawValue> ScratchRegistry::GetRaw(const std::string& keyPath, const std::string& name) {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(keyPath).c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS)
        return std::nullopt;
    Key k(raw);
    DWORD type = 0;
    DWORD size = 0;
    const std::wstring wideName = Wide(name);
    // With no buffer the call reports just the type and the size in bytes, which sizes the vector
    // for the second call.
    if (RegQueryValueExW(k.get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value{type, std::vector<std::uint8_t>(size)};
    if (RegQueryValueExW(k.get(), wideName.c_str(), nullptr, &type, value.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The second call updates size to the bytes actually delivered.
    value.data.resize(size);
    return value;
}

bool ScratchRegistry::KeyExists(const std::string& keyPath) {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(keyPath).c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS) return false;
    Key k(raw);
    return true;
}

}  // namespace wavenest::test
