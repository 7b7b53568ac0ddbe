#pragma once
// A fresh simulated Windows machine for one test, made by the built simhost:
// its tools first on PATH, WAVENEST_HOST and AppData pointing into it while
// the object lives.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

class SimulatedHost {
public:
    // `profile`: JSON merged over the default machine (arrays replace).
    explicit SimulatedHost(const std::string& profile = {}) {
        folder = (std::filesystem::temp_directory_path() /
                  ("wavenest-host-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                     .string();
        std::filesystem::remove_all(folder);
        std::string init = Quote(WAVENEST_SIMHOST) + " init " + Quote(folder);
        if (!profile.empty()) {
            const std::string file = folder + ".profile.json";
            std::ofstream(file) << profile;
            init += " --profile " + Quote(file);
        }
        ok = std::system((init + " >/dev/null").c_str()) == 0;
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "/usr/bin:/bin";
        const char* appData = std::getenv("AppData");
        oldAppData = appData ? appData : "";
        ::setenv("PATH", (folder + "/bin:" + oldPath).c_str(), 1);
        ::setenv("WAVENEST_HOST", folder.c_str(), 1);
        ::setenv("AppData", (folder + "/AppData").c_str(), 1);
    }
    ~SimulatedHost() {
        ::setenv("PATH", oldPath.c_str(), 1);
        ::unsetenv("WAVENEST_HOST");
        if (oldAppData.empty())
            ::unsetenv("AppData");
        else
            ::setenv("AppData", oldAppData.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::remove(folder + ".profile.json", ignored);
    }
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    // `simhost set` / `simhost run` and the like: the admin command's exit status.
    int Admin(const std::string& arguments) const {
        return std::system((Quote(WAVENEST_SIMHOST) + " " + arguments + " >/dev/null 2>&1").c_str());
    }
    int Set(const std::string& key, const std::string& value) const {
        return Admin("set " + Quote(folder) + " " + key + " " + value);
    }
    nlohmann::json Machine() const {
        std::ifstream in(folder + "/machine.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    std::string Journal() const {
        std::ifstream in(folder + "/journal.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // "connection:role" for each shared connection, in the machine's order.
    std::string Sharing() const {
        std::string out;
        for (const auto& s : Machine().value("sharing", nlohmann::json::array())) {
            if (!out.empty()) out += ", ";
            out += s.value("connection", std::string()) + ":" + s.value("role", std::string());
        }
        return out;
    }

    static std::string Quote(const std::string& text) { return "'" + text + "'"; }

    std::string folder;
    bool ok = false;

private:
    std::string oldPath;
    std::string oldAppData;
    static inline int counter = 0;
};
