#pragma once
// Command output arrives with every line ended by "\n". These helpers walk the
// complete lines and read "key   : value" lines the way netsh lays them out.
#include <string>
#include <string_view>

namespace wavenest {

// Calls f(line) for every line ended by "\n"; text after the last "\n" is not
// a line.
template <typename F>
void ForEachCompleteLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        f(text.substr(start, end - start));
        start = end + 1;
    }
}

// The characters from `skip` places after the line's first colon to the end,
// nothing trimmed. Empty when the line has no colon or is too short.
inline std::string AfterFirstColon(std::string_view line, std::size_t skip = 2) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon + skip > line.size()) return {};
    return std::string(line.substr(colon + skip));
}

}  // namespace wavenest
