#pragma once
// The program's two folders and the working files in them.
#include <optional>
#include <string>

namespace wavenest {

// The separator of the platform's paths ('\\' on Windows, '/' elsewhere).
char PathSeparator();

// dataFolder: "AppData" + separator + "Wavenest" + separator. Where "AppData" is
// not set (it always is on Windows), the XDG data home stands in, then ~/.local/share.
std::string DataFolderFrom(const std::optional<std::string>& appData,
                           const std::optional<std::string>& xdgDataHome,
                           const std::optional<std::string>& home);

// programFolder: the executable's path cut after its last separator (kept).
std::string ProgramFolderFrom(const std::string& executablePath);

}  // namespace wavenest
