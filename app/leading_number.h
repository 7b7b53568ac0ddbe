#pragma once
// Numbers inside tool output, the settings line and the update centre file are
// read the way the C library's atoi reads them, but without its undefined
// behaviour on overflow.
#include <string_view>

namespace wavenest {

// Skips leading white space, takes an optional sign and the decimal digits
// that follow; 0 when there are none. Values beyond int's range are clamped.
int LeadingNumber(std::string_view text);

}  // namespace wavenest
