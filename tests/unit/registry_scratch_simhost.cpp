/*
 * Implements the scratch registry on the simulated host: a new temporary folder is named in
 * WAVENEST_HOST, and the typed accessors go straight to the registry store found there.
 */
#include <stdlib.h>

#include <filesystem>

#include "simhost/registry_store.h"
#include "tests/unit/registry_scratch.h"

namespace wavenest::test {

namespace {
// Looks up the path anew on each call, so the variable has to be set before the first use.
RegistryStore Store() { return RegistryStore(*SimulatedRegistryPath()); }
std::string Rooted(const std::string& keyPath) { return "HKEY_LOCAL_MACHINE\\" + keyPath; }
}  // namespace

ScratchRegistry::ScratchRegistry() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wavenest-host-XXXXXX").string();
    // mkdtemp writes the final name into pattern itself, which is why it is a mutable string.
    hostFolder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    ::setenv("WAVENEST_HOST", hostFolder_.c_str(), 1);
    Store().CreateKey(Rooted(key));
}

ScratchRegistry::~ScratchRegistry() {
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(hostFolder_, ignored);
    ::unsetenv("WAVENEST_HOST");
}

bool ScratchRegistry::CreateKey(const std::string& keyPath) {
    return Store().CreateKey(Rooted(keyPath)) == RegistryStatus::ok;
}

bool ScratchRegistry::SetRaw(const std::string& keyPath, const std::string& name, std::uint32_t type,
                             const std::vector<std::uint8_t>& data) {
    return Store().SetValue(Rooted(keyPath), {name, type, data}) == RegistryStatus::ok;
}

std::optional<RawValue> ScratchRegistry::GetRaw(const std::string& keyPath, const std::string& name) {
    RegistryValue value;
    if (Store().GetValue(Rooted(keyPath), name, value) != RegistryStatus::ok) return std::nullopt;
    return RawValue{value.type, value.data};
}

bool ScratchRegistry::KeyExists(const std::string& keyPath) { return Store().KeyExists(Rooted(keyPath)); }

}  // namespace wavenest::test
