#pragma once
// The program runs elevated and may be unpacked anywhere (a Downloads folder):
// a bare "cmd" or "netsh" must never be found in the program's or the current
// folder before the system's own. Only the Windows seam uses this.
#include <string>

namespace wavenest {

// The system folder (C:\Windows\System32), empty when it cannot be read.
std::wstring SystemDirectory();

// For a bare program name ("cmd", "netsh.exe") that exists in the system
// folder: its full path there. Anything else comes back unchanged.
std::wstring SystemToolPath(const std::wstring& program);

}  // namespace wavenest
