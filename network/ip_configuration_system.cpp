// The fixed address's steps on the system's own operations.
#include "system/system_operations.h"
#include "network/ip_configuration.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/utf8_path.h"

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
    std::optional<RegistryData> ReadRegistryData(const std::string& keyPath, const std::string& valueName) override {
        return wavenest::ReadRegistryData(keyPath, valueName);
    }
    int WriteRegistryData(const std::string& keyPath, const std::string& valueName,
                          const RegistryData& data) override {
        return wavenest::WriteRegistryData(keyPath, valueName, data);
    }
    bool CreateRegistryKey(const std::string& keyPath) override {
        return RegistryKey::Create(keyPath, RegistryAccess::readWrite).IsOpen();
    }
    bool FileExists(const std::string& path) override { return wavenest::FileExists(path); }
    std::optional<std::string> ReadWholeFile(const std::string& path) override {
        std::ifstream in = OpenToRead(path);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return bytes.str();
    }
    void RemoveFile(const std::string& path) override {
        std::error_code ignored;
        std::filesystem::remove(PathFromUtf8(path), ignored);
    }
    int RunSystemTool(const std::string& tool, const std::string& parameters, const std::string& directory,
                      int pauseMs) override {
        return wavenest::RunSystemTool(tool, parameters, directory, pauseMs);
    }
};

}  // namespace

IpConfigurationSystem& SystemIpConfiguration() {
    static SeamIpConfiguration system;
    return system;
}

}  // namespace wavenest
