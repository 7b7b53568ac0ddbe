#include "ui/command_process.h"

#include <wx/stream.h>

namespace wavenest {
namespace {

// Reads only what is there: never waits for a child (or a grandchild that
// inherited the pipe) to write more.
void ReadAvailableBytes(wxInputStream* stream, std::string& into) {
    if (stream == nullptr) return;
    char buffer[4096];
    while (stream->CanRead()) {
        stream->Read(buffer, sizeof buffer);
        const std::size_t n = stream->LastRead();
        if (n == 0) break;
        into.append(buffer, n);
    }
}

}  // namespace

CommandProcess::CommandProcess(CommandProcessOwner& engine, CommandQueue& queue, std::string commandLine)
    : wxProcess(nullptr, wxID_ANY), engine_(&engine), queue_(&queue), commandLine_(std::move(commandLine)) {}

void CommandProcess::OnTerminate(int pid, int status) {
    if (Orphaned()) {
        wxProcess::OnTerminate(pid, status);  // no handler: deletes the object
        return;
    }
    engine_->CompleteCommand(*this, status);
}

void CommandProcess::Orphan() {
    engine_ = nullptr;
    Detach();
}

PipedCommandProcess::PipedCommandProcess(CommandProcessOwner& engine, CommandQueue& queue, std::string commandLine)
    : CommandProcess(engine, queue, std::move(commandLine)) {
    Redirect();
}

void PipedCommandProcess::ReadAvailable() {
    ReadAvailableBytes(GetInputStream(), outBytes_);
    ReadAvailableBytes(GetErrorStream(), errBytes_);
}

void PipedCommandProcess::OnTerminate(int pid, int status) {
    if (!Orphaned()) {
        ReadAvailable();
        engine_->OutputDrained(*this, outBytes_, errBytes_);
    }
    CommandProcess::OnTerminate(pid, status);
}

}  // namespace wavenest
