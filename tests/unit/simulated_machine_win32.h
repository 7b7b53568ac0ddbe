#pragma once
// A machine folder of its own for the Windows tests that meet the simulated
// system libraries under Wine, named to them as the tools are told
// (WAVENEST_HOST) while the object lives.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace wavenest::test {

class SimulatedWindowsMachine {
public:
    SimulatedWindowsMachine()
        : dir_(std::filesystem::temp_directory_path() /
               ("wavenest-machine-" + std::to_string(GetCurrentProcessId()))) {
        std::filesystem::create_directories(dir_);
        _putenv_s("WAVENEST_HOST", dir_.string().c_str());
    }
    ~SimulatedWindowsMachine() {
        _putenv_s("WAVENEST_HOST", "");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    SimulatedWindowsMachine(const SimulatedWindowsMachine&) = delete;
    SimulatedWindowsMachine& operator=(const SimulatedWindowsMachine&) = delete;

    void Write(const std::string& json) const { std::ofstream(dir_ / "machine.json", std::ios::binary) << json; }
    std::string Journal() const {
        std::ifstream in(dir_ / "journal.log", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path dir_;
};

}  // namespace wavenest::test
