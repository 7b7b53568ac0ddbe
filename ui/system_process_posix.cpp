#include "ui/system_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <wx/process.h>
#include <wx/utils.h>

#include "app/windows_command_line.h"

namespace wavenest {
namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The toolkit would "start" a missing program too and report it as ending
// with -1; looking it up first keeps a line that cannot start a non-start.
std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : std::string();
    const char* pathVariable = std::getenv("PATH");
    const std::string path = pathVariable ? pathVariable : "";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t stop = path.find(':', start);
        if (stop == std::string::npos) stop = path.size();
        // An empty entry means the current folder.
        const std::string candidate = (stop > start ? path.substr(start, stop - start) : std::string(".")) + "/" + program;
        if (IsExecutableFile(candidate)) return candidate;
        start = stop + 1;
    }
    return {};
}

}  // namespace

long StartCommandLine(const std::string& commandLine, wxProcess* process) {
    const ProgramAndRest split = SplitProgram(commandLine);
    if (split.program.empty()) return 0;
    const std::string program = FindProgram(split.program);
    if (program.empty()) return 0;
    const char* argv[] = {program.c_str(), split.rest.c_str(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC, process);
}

std::string ChildOutputToUtf8(std::string_view bytes) { return std::string(bytes); }

// The simulated host's waits run the toolkit's own event loop, which does
// its pre-processing itself.
void RouteWaitMessagesThroughToolkit() {}

}  // namespace wavenest
