#pragma once
// A scratch key for registry tests, on whichever registry the build's system
// operations use: a fresh simulated machine folder on Linux, a test key in the
// (Wine or Windows) machine's own registry otherwise. Also the raw access the
// operations do not offer: typed values and their exact bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wavenest::test {

struct RawValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

class ScratchRegistry {
public:
    // Below HKEY_LOCAL_MACHINE; created empty, removed at the end.
    static constexpr const char* key = "SOFTWARE\\WavenestRegistryTest";

    ScratchRegistry();
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    bool CreateKey(const std::string& keyPath);
    bool SetRaw(const std::string& keyPath, const std::string& name, std::uint32_t type,
                const std::vector<std::uint8_t>& data);
    std::optional<RawValue> GetRaw(const std::string& keyPath, const std::string& name);
    bool KeyExists(const std::string& keyPath);

private:
    std::string hostFolder_;  // simulated host only
};

}  // namespace wavenest::test
