#pragma once
// Case-insensitive comparison of names (connection names, choice items,
// schemes). The letters of today's alphabets written in the Latin script
// (Vietnamese included), Greek and Cyrillic fold to one case by Unicode's
// simple case folding, so "POŁĄCZENIE" matches "Połączenie"; rarer letters
// (African Latin, archaic Greek), other scripts and bytes that are not UTF-8
// compare as they are. Beside it, the ASCII-only case changes and hex digits
// of machine texts (MAC addresses, GUIDs, registry data), which no language
// changes.
#include <string>
#include <string_view>

namespace wavenest {

// The simple case folding of one code point (itself when it has none here).
char32_t FoldCase(char32_t c);

bool EqualsNoCase(std::string_view a, std::string_view b);

// The letters A-Z in lower case, a-z in upper case; every other byte is kept.
std::string ToLowerAscii(std::string text);
std::string ToUpperAscii(std::string text);

// The value of a hex digit (0-9, a-f, A-F), -1 for any other character.
int HexDigitValue(char c);
inline bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }

}  // namespace wavenest
