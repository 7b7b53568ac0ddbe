#pragma once
// UTF-8 <-> UTF-16 for the places where the system takes wide text: the
// registry's string data and the Windows calls, and UTF-8 made whole for text
// from outside. Malformed input never fails: bad sequences become U+FFFD, so
// every text has a defined conversion.
#include <optional>
#include <string>
#include <string_view>

namespace wavenest {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The code point whose UTF-8 sequence starts at text[i] (i < text.size()),
// advancing i past it; nothing, advancing i by one, for a byte that does not
// start a well-formed sequence.
std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& i);

// The text with every byte that does not belong to a well-formed UTF-8
// sequence replaced by U+FFFD; well-formed text comes back as it is.
std::string ValidUtf8(std::string_view text);

}  // namespace wavenest
