#pragma once
// Searches in command output, line by line. Only lines ended by "\n" are
// examined; text after the last "\n" is not a line.
#include <string_view>

namespace wavenest {

// True when some complete line contains needle.
bool LineContains(std::string_view text, std::string_view needle);

// True when one complete line contains both needles.
bool LineContainsBoth(std::string_view text, std::string_view first, std::string_view second);

}  // namespace wavenest
