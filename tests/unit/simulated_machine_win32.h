#pragma once
// A machine folder of its own for the Windows tests that meet the simulated
// system libraries under Wine, named to them as the tools are told
// (WAVENEST_HOST) while the object lives. A contract of a simulated library
// broken meanwhile (simhost/win32/contract.h) fails the test that broke it.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simhost/win32/contract.h"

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
        const std::string broken = TakeBrokenContracts();
        if (!broken.empty()) ADD_FAILURE() << "the simulated system libraries were misused:\n" << broken;
        _putenv_s("WAVENEST_HOST", "");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    SimulatedWindowsMachine(const SimulatedWindowsMachine&) = delete;
    SimulatedWindowsMachine& operator=(const SimulatedWindowsMachine&) = delete;

    void Write(const std::string& json) const { std::ofstream(dir_ / "machine.json", std::ios::binary) << json; }
    std::string Journal() const { return Read("journal.log"); }
    // The contracts broken so far, one line each, forgotten once taken (for
    // the tests of the libraries' own strictness).
    std::string TakeBrokenContracts() const {
        std::string broken = Read(simhost::contractLogName);
        std::error_code ignored;
        std::filesystem::remove(dir_ / simhost::contractLogName, ignored);
        return broken;
    }

private:
    std::string Read(const char* name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
};

}  // namespace wavenest::test
