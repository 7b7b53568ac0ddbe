#pragma once
// Starting a queued command line as a child process. Part of the seam to the
// operating system: one header, one implementation per platform.
//
// Windows hands the whole line to process creation, which gives it to the
// program as one string. Elsewhere the same is emulated: the first word names
// a program found on PATH, and the rest of the line, untouched, is its one
// argument (the simulated host's tools split it with Windows' rules).
#include <string>
#include <string_view>

class wxProcess;

namespace wavenest {

// Starts the line asynchronously with the process object's redirection
// (standard output and error come back through it). Returns the child's pid,
// or 0 when the line cannot be started (no program, not on PATH, not
// executable, or the system refused): then nothing runs and nothing is shown.
// The toolkit may report a very short child's end from inside this call, so
// the caller must not rely on the process object after a successful start.
long StartCommandLine(const std::string& commandLine, wxProcess* process);

// The waits that keep the window answering hand each message to the
// toolkit's own pre-processing first, as its main loop does, so that Tab and
// the mnemonic keys work during a pause. Called once at start-up.
void RouteWaitMessagesThroughToolkit();

// The bytes a child wrote, as UTF-8 (console tools on Windows write in the
// console's OEM code page; elsewhere they are taken as they come).
std::string ChildOutputToUtf8(std::string_view bytes);

}  // namespace wavenest
