// One program, many names: called as cmd, netsh, net, arp, findstr, reg,
// cscript or wscript (with or without .exe) it is that Windows tool; called as
// simhost it manages simulated machines.
#include "simhost/tool.h"

#include <signal.h>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace simhost;
    // A reader that goes away (findstr at the end of a pipe) must not kill the
    // writer; the write fails and the tool finishes normally, as on Windows.
    ::signal(SIGPIPE, SIG_IGN);
    std::string invoked = argc > 0 && argv[0] ? argv[0] : "simhost";
    const auto slash = invoked.find_last_of("/\\");  // also a Windows path
    if (slash != std::string::npos) invoked.erase(0, slash + 1);
    std::string tool = Lower(invoked);
    if (tool.size() > 4 && tool.compare(tool.size() - 4, 4, ".exe") == 0) tool.resize(tool.size() - 4);

    struct Entry {
        const char* name;
        ToolBody body;
    };
    static const Entry tools[] = {{"cmd", CmdMain},         {"netsh", NetshMain},     {"net", NetMain},
                                  {"arp", ArpMain},         {"findstr", FindstrMain}, {"reg", RegMain},
                                  {"cscript", CscriptMain}, {"wscript", WscriptMain}};
    for (const auto& t : tools)
        if (tool == t.name) {
            // Windows exit codes are 32 bits wide (cmd's 9009); the journal keeps
            // them whole, a Linux exit status cannot, so larger ones become 255.
            // The journal names the tool as written in a command line, whatever
            // path or ending it was started by (a full System32 path on Windows).
            const int status = RunTool(t.name, RestFromArguments(argc, argv), t.body, ToolProgramPath(argc, argv));
            return status >= 0 && status <= 255 ? status : 255;
        }
    if (tool != "simhost") {
        std::fprintf(stderr, "simhost: unknown tool name '%s'\n", invoked.c_str());
        return 1;
    }
    return SimhostMain(argc, argv);
}
