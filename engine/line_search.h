#pragma once
// Searches over a command's drained output, line by line. Only lines ended by
// "\n" are examined: a trailing piece without one is not a line.
#include <string_view>

namespace wavenest {

// True when some line contains `needle`.
bool LineContains(std::string_view text, std::string_view needle);

// True when some single line contains both needles.
bool LineContainsBoth(std::string_view text, std::string_view first, std::string_view second);

}  // namespace wavenest
