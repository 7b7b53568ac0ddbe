#pragma once
// The data resources the executable carries (RCDATA on Windows, byte arrays
// generated at build time elsewhere): the two scripts it writes to its data
// folder.
#include <string_view>

namespace wavenest {

inline constexpr int sharingScriptResource = 2;     // ics.vbs
inline constexpr int connectionScriptResource = 3;  // lconn.vbs

// The resource's bytes; empty when the executable carries no such resource.
std::string_view ResourceBytes(int id);

}  // namespace wavenest
