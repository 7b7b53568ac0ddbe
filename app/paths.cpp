#include "app/paths.h"

namespace wavenest {

char PathSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

std::string DataFolderFrom(const std::optional<std::string>& appData,
                           const std::optional<std::string>& xdgDataHome,
                           const std::optional<std::string>& home) {
    const std::string sep(1, PathSeparator());
    std::string base;
    if (appData && !appData->empty())
        base = *appData;
    else if (xdgDataHome && !xdgDataHome->empty())
        base = *xdgDataHome;
    else if (home && !home->empty())
        base = *home + sep + ".local" + sep + "share";
    else
        base = ".";
    if (base.back() == PathSeparator()) base.pop_back();
    return base + sep + "Wavenest" + sep;
}

std::string ProgramFolderFrom(const std::string& executablePath) {
    const auto cut = executablePath.find_last_of(PathSeparator());
    if (cut == std::string::npos) return std::string();
    return executablePath.substr(0, cut + 1);
}

}  // namespace wavenest
