#pragma once
// What the simulated host's shell does with a verb and a file, shared by the
// detached run (core) and the waiting run (which needs the event loop).
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace wavenest {

struct HostProcess {
    std::string program;                 // full path of the program to start
    std::vector<std::string> arguments;  // after argv[0]; at most one, as Windows hands over one line
    std::string directory;               // working directory; current when empty
    bool elevated = false;               // started with "runas"
    std::string outputFile;              // standard output goes here (replaced) when not empty
};

// The machine's system folder: its "bin" folder, where its tools are.
// Nothing without a machine or without that folder.
std::optional<std::string> SimulatedSystemFolder();

// How a system tool starts, as process creation with the tool's full path
// in the system folder starts it: the parameters as its one argument, in
// `directory` (the system folder when empty). Nothing for a name that is not
// a bare one ("./cscript", "/usr/bin/reg", "C:\\x\\reg.exe") or one missing
// from the machine's system folder: nothing is searched for on PATH.
std::optional<HostProcess> ResolveSystemTool(const std::string& tool, const std::string& parameters,
                                             const std::string& directory);

// The shell's "runas" of a program (the unelevated copy asking for its
// elevated twin). Nothing for any other verb, and nothing at all when asked
// by an elevated process: the elevated program starts nothing through the
// shell. A refused run is written to the machine's contract log.
std::optional<HostProcess> ResolveShellRun(const std::string& verb, const std::string& file,
                                           const std::string& parameters, const std::string& directory);

// Starts the process; its pid, or -1 when it cannot be started.
pid_t StartHostProcess(const HostProcess& run);

// The program named `name` on PATH (or `name` itself when it holds a '/').
std::optional<std::string> FindOnPath(const std::string& name);

// How a slow answer of the simulated system (the Mobile hotspot's) is waited
// for: a plain sleep in the toolkit-free core, and with the toolkit's events
// dispatched, as Windows' message loop goes on, once the window layer's
// waiting (system_operations_simhost_wait.cpp) is linked in and installs it.
using SimulatedAnswerWait = void (*)(int milliseconds);
void SetSimulatedAnswerWait(SimulatedAnswerWait wait);

}  // namespace wavenest
