// On Linux the tool's command line arrives as words (the simulated cmd hands
// the whole rest over as one); joined again as Windows would quote them.
#include "simhost/tool.h"

#include "app/windows_command_line.h"

namespace simhost {

std::string RestFromArguments(int argc, char** argv) {
    if (argc <= 1) return std::string();
    if (argc == 2) return argv[1];
    std::vector<std::string> words(argv + 1, argv + argc);
    return wavenest::JoinArguments(words);
}

}  // namespace simhost
