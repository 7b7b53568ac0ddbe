// The fixed address's steps on the system's own operations.
#include "system/system_operations.h"
#include "network/ip_configuration.h"

namespace wavenest {

namespace {

class SeamIpConfiguration final : public IpConfigurationSystem {
public:
    std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName) override {
        return wavenest::ReadRegistryString(keyPath, valueName);
    }
    int WriteRegistryString(const std::string& keyPath, const std::string& valueName,
                            const std::string& text) override {
        return wavenest::WriteRegistryString(keyPath, valueName, text);
    }
    int WriteRegistryMultiString(const std::string& keyPath, const std::string& valueName,
                                 const std::string& text) override {
        return wavenest::WriteRegistryMultiString(keyPath, valueName, text);
    }
    void DeleteRegistryValue(const std::string& keyPath, const std::string& valueName) override {
        wavenest::DeleteRegistryValue(keyPath, valueName);
    }
    bool FileExists(const std::string& path) override { return wavenest::FileExists(path); }
    int RunAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
                   const std::string& directory, int pauseMs) override {
        return wavenest::RunAndWait(verb, file, parameters, directory, pauseMs);
    }
};

}  // namespace

IpConfigurationSystem& SystemIpConfiguration() {
    static SeamIpConfiguration system;
    return system;
}

}  // namespace wavenest
