// In the Windows build of the simulated tools the command interpreter is the
// system's own (Wine's cmd.exe), and machines are managed from Linux.
#include "simhost/tool.h"

#include <cstdio>

namespace simhost {

int CmdMain(const ToolCall&) {
    Err("cmd: the Windows build of the simulated tools leaves cmd to the system\n");
    return 1;
}

int SimhostMain(int, char**) {
    std::fprintf(stderr, "simhost: machines are managed with the Linux build of simhost\n");
    return 1;
}

}  // namespace simhost
