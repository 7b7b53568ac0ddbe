#pragma once
// The child-process objects of the command engine. One object per started
// command; the engine owns it from the start until the command's completion
// has run. Only PipedCommandProcess objects are created.
#include <string>

#include <wx/process.h>

#include "ui/command_process_owner.h"

namespace wavenest {

struct CommandQueue;

class CommandProcess : public wxProcess {
public:
    CommandProcess(CommandProcessOwner& engine, CommandQueue& queue, std::string commandLine);

    const std::string& CommandLine() const { return commandLine_; }
    CommandQueue& Queue() const { return *queue_; }

    // The queue completion. After it the object no longer exists.
    void OnTerminate(int pid, int status) override;

    // The engine is going away while the child still runs: end quietly and
    // let the toolkit delete the object when the child ends.
    void Orphan();

protected:
    bool Orphaned() const { return engine_ == nullptr; }
    CommandProcessOwner* engine_;

private:
    CommandQueue* queue_;
    std::string commandLine_;
};

class PipedCommandProcess : public CommandProcess {
public:
    PipedCommandProcess(CommandProcessOwner& engine, CommandQueue& queue, std::string commandLine);

    // Takes whatever the child has written so far without waiting. Called
    // while the child runs so that a child writing more than a pipe holds is
    // never blocked, and once more at its end.
    void ReadAvailable();

    // Drains the rest of the output into the queue's accumulators, then runs
    // the queue completion.
    void OnTerminate(int pid, int status) override;

private:
    std::string outBytes_;
    std::string errBytes_;
};

}  // namespace wavenest
