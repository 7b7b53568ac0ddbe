#include "engine/timing_log.h"

#include <chrono>

#include "system/test_hooks.h"

namespace wavenest {

TimingLog TimingLog::FromEnvironment() {
    const auto path = TestHookValue(engineLogVariable);
    return path ? TimingLog{*path} : TimingLog{};
}

TimingLog::TimingLog(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

void TimingLog::Record(std::string_view event, std::string_view queue, std::string_view operationId) {
    if (!file_) return;
    using namespace std::chrono;
    const double ms = duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    std::fprintf(file_.get(), "%.3f %.*s %.*s %.*s\n", ms, static_cast<int>(event.size()), event.data(),
                 static_cast<int>(queue.size()), queue.data(), static_cast<int>(operationId.size()),
                 operationId.data());
    std::fflush(file_.get());
}

}  // namespace wavenest
