#include "engine/line_search.h"

namespace wavenest {

bool LineContains(std::string_view text, std::string_view needle) {
    return LineContainsBoth(text, needle, needle);
}

bool LineContainsBoth(std::string_view text, std::string_view first, std::string_view second) {
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        const std::string_view line = text.substr(start, end - start);
        if (line.find(first) != std::string_view::npos && line.find(second) != std::string_view::npos)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace wavenest
