#pragma once
// Case-insensitive comparison of names (connection names, choice items,
// schemes). The letters of today's alphabets written in the Latin script
// (Vietnamese included), Greek and Cyrillic fold to one case by Unicode's
// simple case folding, so "POŁĄCZENIE" matches "Połączenie"; rarer letters
// (African Latin, archaic Greek), other scripts and bytes that are not UTF-8
// compare as they are.
#include <string_view>

namespace wavenest {

// The simple case folding of one code point (itself when it has none here).
char32_t FoldCase(char32_t c);

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace wavenest
