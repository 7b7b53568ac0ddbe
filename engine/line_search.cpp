#include "engine/line_search.h"

namespace wavenest {
namespace {

template <typename Match>
bool AnyLine(std::string_view text, Match match) {
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos; feed = text.find('\n')) {
        if (match(text.substr(0, feed))) return true;
        text.remove_prefix(feed + 1);
    }
    return false;
}

}  // namespace

bool LineContains(std::string_view text, std::string_view needle) {
    return AnyLine(text, [&](std::string_view line) { return line.find(needle) != std::string_view::npos; });
}

bool LineContainsBoth(std::string_view text, std::string_view first, std::string_view second) {
    return AnyLine(text, [&](std::string_view line) {
        return line.find(first) != std::string_view::npos && line.find(second) != std::string_view::npos;
    });
}

}  // namespace wavenest
