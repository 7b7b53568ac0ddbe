#include "hotspot/start_failure.h"

#include <string_view>

#include "engine/line_search.h"

namespace wavenest {

namespace {

constexpr std::string_view englishInvalidState =
    "The group or resource is not in the correct state to perform the requested operation";

// The message's first line without the blanks around it: netsh prints it as
// a line of its own.
std::string_view FirstLine(std::string_view text) {
    text = text.substr(0, text.find_first_of("\r\n"));
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool StartFailedForAdapterState(const std::string& output, const std::string& systemMessage) {
    const std::string_view message = FirstLine(systemMessage);
    return (!message.empty() && LineContains(output, message)) || LineContains(output, englishInvalidState);
}

}  // namespace wavenest
