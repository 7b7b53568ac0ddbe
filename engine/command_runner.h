#pragma once
// The command queues as the hotspot's ways see them: sequences queued and
// launched, a line started and left to run, and whether a queue is between a
// command's end and the next launch. The window's command engine
// (ui/command_engine.h) is the one that runs them.
#include <string>

#include "engine/command_queue.h"

namespace wavenest {

class CommandRunner {
public:
    virtual CommandQueue& MainQueue() = 0;     // all hotspot work
    virtual CommandQueue& ClientsQueue() = 0;  // the client list refresh only
    // The sequences queued whole or not at all, the head started if the
    // queue is idle. Whether they were queued.
    virtual bool QueueAndLaunch(CommandQueue& queue, const CommandList& sequences) = 0;
    // Started now and never looked at again (the stop at exit).
    virtual bool StartUnattended(const std::string& commandLine) = 0;
    // From a command's end until its follow-ups and result are handled.
    virtual bool HandlingEnd(const CommandQueue& queue) const = 0;
    // The program is closing: nothing more is launched.
    virtual void HoldLaunches() = 0;

protected:
    ~CommandRunner() = default;
};

}  // namespace wavenest
