#include "simhost/win32/contract.h"

#include <cstdio>
#include <fstream>

#include "simhost/machine.h"

namespace simhost {

void ContractBroken(const std::string& call, const std::string& what) {
    const std::string line = "contract broken: " + call + ": " + what;
    std::fprintf(stderr, "simulated Windows: %s\n", line.c_str());
    std::fflush(stderr);
    const std::string dir = MachineDirFromEnvironment();
    if (dir.empty()) return;
    std::ofstream(dir + "/" + contractLogName, std::ios::app | std::ios::binary) << line << "\n";
}

}  // namespace simhost
