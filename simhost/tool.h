#pragma once
// What every simulated Windows tool shares: how it learns its command line,
// how it answers (bytes on stdout/stderr, CR LF line ends, an exit status), the
// canned answers set with `simhost answer`, and the journal.
#include "simhost/machine.h"

#include <string>
#include <vector>

namespace simhost {

struct ToolCall {
    std::string name;        // as invoked, e.g. "netsh" or "netsh.exe"
    std::string rest;        // the command line after the program name, as received
    std::string machineDir;  // WAVENEST_HOST
    std::string Line() const { return rest.empty() ? name : name + " " + rest; }
};

// The command line a tool was given. Started the Windows way there is one
// argument holding the untouched rest of the line; started from a POSIX shell
// with several words, they are joined as Windows would have seen them.
std::string RestFromArguments(int argc, char** argv);

// The full path of the running tool's executable, as it was started (the
// link's own path on Linux, not the program it leads to); for the journal.
std::string ToolProgramPath(int argc, char** argv);

// Output. Texts passed with '\n' line ends go out with "\r\n".
void Out(const std::string& text);
void Err(const std::string& text);
void OutRaw(const std::string& bytes);
std::string Crlf(const std::string& text);

// Runs a tool body inside the common frame: the canned answer when one matches,
// else the body; then the journal line. Returns the exit status.
using ToolBody = int (*)(const ToolCall&);
int RunTool(const std::string& name, const std::string& rest, ToolBody body, const std::string& program);

// Case-insensitive ASCII comparison.
bool SameText(const std::string& a, const std::string& b);
std::string Lower(std::string text);

// The tools.
int NetshMain(const ToolCall& call);
int NetMain(const ToolCall& call);
int ArpMain(const ToolCall& call);
int FindstrMain(const ToolCall& call);
int RegMain(const ToolCall& call);
int CscriptMain(const ToolCall& call);
int WscriptMain(const ToolCall& call);
int CmdMain(const ToolCall& call);

// The administration commands (`simhost <subcommand> ...`).
int SimhostMain(int argc, char** argv);

}  // namespace simhost
