#pragma once
// Runs the two command queues: one child process at a time per queue, output
// drained at the child's end, the queue advanced, the finished command's
// follow-ups run and its result handed to the handler its sequence carries.
// Everything runs on the user-interface thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/command_queue.h"
#include "engine/command_runner.h"
#include "engine/timing_log.h"
#include "ui/command_process_owner.h"

class wxTimer;

namespace wavenest {

class CommandProcess;
class PipedCommandProcess;

class CommandEngine : public CommandProcessOwner, public CommandRunner {
public:
    using SleepFunction = std::function<void(unsigned long milliseconds)>;

    // `pause` waits for the sequences' designed pauses (the window's own
    // pause, which also defers a close to its end).
    explicit CommandEngine(SleepFunction pause);
    // Children still running are left to run; their objects are deleted by
    // the toolkit when they end, and their results go nowhere.
    ~CommandEngine();
    CommandEngine(const CommandEngine&) = delete;
    CommandEngine& operator=(const CommandEngine&) = delete;

    CommandQueue mainQueue;     // all hotspot work
    CommandQueue clientsQueue;  // the client list refresh only
    // Set when work is queued on the clients queue (QueueAndLaunch); cleared
    // here when that queue runs dry.
    bool clientsRefreshBusy = false;
    // How a designed pause waits (the window's Pause goes through it): by
    // default while the window's events are dispatched. Tests substitute it.
    SleepFunction sleep;

    // Starts the queue's head when it has one to run and nothing of the queue
    // runs. A line of the main queue that cannot be started leaves the queue
    // as it was; on the clients queue it ends the refresh (the queue emptied,
    // clientsRefreshBusy cleared), so that the next refresh can start.
    void LaunchHead(CommandQueue& queue);

    // New work for a queue: the sequences queued whole or not at all
    // (EnqueueWhole), the output and errors of the last result cleared, the
    // head started if the queue is idle. On the clients queue the refresh is
    // busy from here. Returns whether the sequences were queued.
    bool QueueAndLaunch(CommandQueue& queue, const CommandList& sequences) override;
    CommandQueue& MainQueue() override { return mainQueue; }
    CommandQueue& ClientsQueue() override { return clientsQueue; }

    // The window is closing: no queue starts anything more.
    void HoldLaunches() override { launchesHeld_ = true; }

    // Starts the line now, whatever the queues hold or run, and never looks
    // at its end: the stop at exit, which outlives the program. False when
    // it could not be started.
    bool StartUnattended(const std::string& commandLine) override;

    // From a command's end until its follow-ups, pauses and result are
    // handled and the next head is launched. Those can wait while the
    // window's events go on; the queue launches nothing meanwhile.
    bool HandlingEnd(const CommandQueue& queue) const override { return ProcessesOf(queue).handlingEnd; }

    std::size_t RunningProcessCount(const CommandQueue& queue) const;
    std::size_t StartedProcessCount(const CommandQueue& queue) const;

private:
    struct Processes {
        // Output not yet drained (found by identity; owned below).
        std::vector<PipedCommandProcess*> runningProcesses;
        // Completion not yet ended.
        std::vector<std::unique_ptr<PipedCommandProcess>> startedProcesses;
        bool handlingEnd = false;  // see HandlingEnd
    };

    void OutputDrained(CommandProcess& process, std::string_view outBytes, std::string_view errBytes) override;
    void CompleteCommand(CommandProcess& process, int exitStatus) override;
    Processes& ProcessesOf(const CommandQueue& queue);
    const Processes& ProcessesOf(const CommandQueue& queue) const;
    const char* NameOf(const CommandQueue& queue) const;
    void Forget(CommandQueue& queue, const CommandProcess& process);
    void PollPipes();

    SleepFunction pause_;
    Processes mainProcesses_;
    Processes clientsProcesses_;
    TimingLog log_;
    std::unique_ptr<wxTimer> pipePoller_;
    // Expires with the engine, so that a completion running in a nested event
    // loop can tell the engine was destroyed under it.
    std::shared_ptr<char> alive_;
    bool launchesHeld_ = false;
};

}  // namespace wavenest
