#pragma once
// The 8-bit ANSI code pages a simulated machine can have (its "ansiCodePage"
// switch): text its scripts write in the system's code page is made of these
// bytes. Bytes a code page leaves undefined stand for the C1 control of the
// same number, as Windows reads them.
#include <string>
#include <string_view>

namespace wavenest {

inline constexpr int defaultAnsiCodePage = 1252;

// 1250 (Central European) and 1252 (Western European).
bool IsSimulatedAnsiCodePage(int codePage);

// Bytes in the code page (one that is not simulated reads as 1252) as UTF-8.
std::string CodePageToUtf8(int codePage, std::string_view bytes);

// UTF-8 text in the code page; a character it has no byte for becomes '?'.
std::string Utf8ToCodePage(int codePage, std::string_view text);

}  // namespace wavenest
