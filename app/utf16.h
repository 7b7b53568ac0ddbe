#pragma once
// UTF-8 <-> UTF-16 for the places where the system takes wide text: the
// registry's string data and the Windows calls. Malformed input never fails:
// bad sequences become U+FFFD, so every text has a defined conversion.
#include <string>
#include <string_view>

namespace wavenest {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace wavenest
