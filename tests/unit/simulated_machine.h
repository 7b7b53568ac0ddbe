#pragma once
// A fresh simulated machine folder for one test: WAVENEST_HOST points at it
// while the object lives, and its registry starts from the .reg text given.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "simhost/registry_store.h"

namespace wavenest::test {

class SimulatedMachine {
public:
    explicit SimulatedMachine(const std::string& regText = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "wavenest-host-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        ::setenv("WAVENEST_HOST", folder_.c_str(), 1);
        if (!regText.empty()) importStatus_ = Store().ImportText("Windows Registry Editor Version 5.00\r\n\r\n" + regText);
    }
    ~SimulatedMachine() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        ::unsetenv("WAVENEST_HOST");
    }
    SimulatedMachine(const SimulatedMachine&) = delete;
    SimulatedMachine& operator=(const SimulatedMachine&) = delete;

    const std::string& Folder() const { return folder_; }
    bool Imported() const { return importStatus_ == RegistryStatus::ok; }
    RegistryStore Store() const { return RegistryStore(folder_ + "/registry.reg"); }
    bool KeyExists(const std::string& keyPath) const { return Store().KeyExists("HKEY_LOCAL_MACHINE\\" + keyPath); }

private:
    std::string folder_;
    RegistryStatus importStatus_ = RegistryStatus::ok;
};

}  // namespace wavenest::test
