// On Linux the tool's command line arrives as words (the simulated cmd hands
// the whole rest over as one); joined again as Windows would quote them.
#include "simhost/tool.h"

#include "app/windows_command_line.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace simhost {

std::string RestFromArguments(int argc, char** argv) {
    if (argc <= 1) return std::string();
    if (argc == 2) return argv[1];
    std::vector<std::string> words(argv + 1, argv + argc);
    return wavenest::JoinArguments(words);
}

std::string ToolProgramPath(int argc, char** argv) {
    if (argc < 1 || !argv[0]) return std::string();
    const std::string name = argv[0];
    if (name.find('/') != std::string::npos) {
        if (name[0] == '/') return name;
        char cwd[PATH_MAX];
        return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + name : name;
    }
    // Started by a bare name: the first of that name on PATH, as the shell found it.
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t cut = dirs.find(':', start);
        if (cut == std::string::npos) cut = dirs.size();
        const std::string candidate = (cut > start ? dirs.substr(start, cut - start) : std::string(".")) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = cut + 1;
    }
    return name;
}

}  // namespace simhost
