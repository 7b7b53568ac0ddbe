#pragma once
// A debug record of when each queued command starts and ends, for measuring
// the engine's own time between commands. Off unless the environment variable
// WAVENEST_ENGINE_LOG names a file in a build with the test hooks
// (system/test_hooks.h); then one line per event is appended:
//   <monotonic milliseconds, 3 decimals> <start|end> <main|clients> <operation ID>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace wavenest {

inline constexpr const char* engineLogVariable = "WAVENEST_ENGINE_LOG";

class TimingLog {
public:
    // Opens the file named by WAVENEST_ENGINE_LOG, if any and if this build
    // reads the test hooks; disabled otherwise
    // or when the file cannot be opened.
    static TimingLog FromEnvironment();
    explicit TimingLog(const std::string& path);
    TimingLog() = default;

    bool Enabled() const { return file_ != nullptr; }
    void Record(std::string_view event, std::string_view queue, std::string_view operationId);

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace wavenest
