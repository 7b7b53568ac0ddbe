#include "ui/command_engine.h"

#include <algorithm>

#include <wx/timer.h>

#include "system/system_operations.h"
#include "ui/system_process.h"
#include "ui/command_process.h"
#include "engine/operation_ids.h"

namespace wavenest {
namespace {

// How often a running child's pipes are emptied, so that a child writing more
// than a pipe holds never blocks waiting for us.
constexpr int pipePollMilliseconds = 50;

class PipePoller : public wxTimer {
public:
    explicit PipePoller(std::function<void()> poll) : poll_(std::move(poll)) {}
    void Notify() override { poll_(); }

private:
    std::function<void()> poll_;
};

}  // namespace

CommandEngine::CommandEngine(OperationHandler& handler)
    : sleep([](unsigned long milliseconds) { PauseDispatching(static_cast<int>(milliseconds)); }),
      handler_(handler),
      log_(TimingLog::FromEnvironment()),
      pipePoller_(std::make_unique<PipePoller>([this] { PollPipes(); })),
      alive_(std::make_shared<char>()) {}

CommandEngine::~CommandEngine() {
    pipePoller_->Stop();
    for (Processes* processes : {&mainProcesses_, &clientsProcesses_}) {
        // A child still running ends on its own and the toolkit deletes its
        // object then; a completion on the stack deletes its own on return.
        for (auto& owned : processes->startedProcesses) owned.release()->Orphan();
    }
}

CommandEngine::Processes& CommandEngine::ProcessesOf(const CommandQueue& queue) {
    return &queue == &clientsQueue ? clientsProcesses_ : mainProcesses_;
}

const CommandEngine::Processes& CommandEngine::ProcessesOf(const CommandQueue& queue) const {
    return &queue == &clientsQueue ? clientsProcesses_ : mainProcesses_;
}

const char* CommandEngine::NameOf(const CommandQueue& queue) const {
    return &queue == &clientsQueue ? "clients" : "main";
}

std::size_t CommandEngine::RunningProcessCount(const CommandQueue& queue) const {
    return ProcessesOf(queue).runningProcesses.size();
}

std::size_t CommandEngine::StartedProcessCount(const CommandQueue& queue) const {
    return ProcessesOf(queue).startedProcesses.size();
}

void CommandEngine::LaunchHead(CommandQueue& queue) {
    if (&queue != &mainQueue && &queue != &clientsQueue) return;  // not one of ours
    if (launchesHeld_ || ProcessesOf(queue).handlingEnd || !HeadIsLaunchable(queue)) return;
    const QueuedCommand head = queue.slots[0];
    Processes& processes = ProcessesOf(queue);
    auto owned = std::make_unique<PipedCommandProcess>(*this, queue, head.commandLine);
    PipedCommandProcess* process = owned.get();
    // Registered before the start: the toolkit may report the end of a very
    // short child from inside the start itself.
    queue.runningOperationId = head.operationId;
    processes.runningProcesses.push_back(process);
    processes.startedProcesses.push_back(std::move(owned));

    const std::weak_ptr<char> alive = alive_;
    const long pid = StartCommandLine(head.commandLine, process);
    if (alive.expired()) return;
    if (pid == 0) {
        // Nothing runs. The head stays and is tried again by the next launch;
        // a client refresh has no next launch: it ends here.
        queue.runningOperationId.clear();
        Forget(queue, *process);
        if (&queue == &clientsQueue) {
            ResetQueue(queue);
            clientsRefreshBusy = false;
        }
        return;
    }
    log_.Record("start", NameOf(queue), head.operationId);
    const bool anyRunning =
        !mainProcesses_.runningProcesses.empty() || !clientsProcesses_.runningProcesses.empty();
    if (anyRunning && !pipePoller_->IsRunning()) pipePoller_->Start(pipePollMilliseconds);
}

bool CommandEngine::QueueAndLaunch(CommandQueue& queue, const CommandList& sequences) {
    const bool queued = EnqueueWhole(queue, sequences);
    queue.output.clear();
    queue.errors.clear();
    if (&queue == &clientsQueue) clientsRefreshBusy = true;
    LaunchHead(queue);
    return queued;
}

bool CommandEngine::StartUnattended(const std::string& commandLine) {
    // No process object: the toolkit reaps the child, and its output goes
    // where the program's own goes (nowhere, on Windows).
    return StartCommandLine(commandLine, nullptr) != 0;
}

void CommandEngine::PollPipes() {
    for (Processes* processes : {&mainProcesses_, &clientsProcesses_})
        for (PipedCommandProcess* process : processes->runningProcesses) process->ReadAvailable();
}

void CommandEngine::OutputDrained(CommandProcess& process, std::string_view outBytes, std::string_view errBytes) {
    CommandQueue& queue = process.Queue();
    AppendStreamLines(queue.output, ChildOutputToUtf8(outBytes));
    AppendStreamLines(queue.errors, ChildOutputToUtf8(errBytes));
    auto& running = ProcessesOf(queue).runningProcesses;
    running.erase(std::remove(running.begin(), running.end(), &process), running.end());
    if (mainProcesses_.runningProcesses.empty() && clientsProcesses_.runningProcesses.empty()) pipePoller_->Stop();
}

void CommandEngine::Forget(CommandQueue& queue, const CommandProcess& process) {
    Processes& processes = ProcessesOf(queue);
    auto& running = processes.runningProcesses;
    running.erase(std::remove(running.begin(), running.end(), &process), running.end());
    auto& started = processes.startedProcesses;
    const auto it = std::find_if(started.begin(), started.end(),
                                 [&](const auto& owned) { return owned.get() == &process; });
    if (it == started.end()) return;
    // Taken out of the list before it dies, so the list is consistent while
    // the object's destructor runs.
    std::unique_ptr<PipedCommandProcess> dying = std::move(*it);
    started.erase(it);
}

void CommandEngine::CompleteCommand(CommandProcess& process, int exitStatus) {
    const std::weak_ptr<char> alive = alive_;
    CommandQueue& queue = process.Queue();
    const bool onMain = &queue == &mainQueue;
    log_.Record("end", NameOf(queue), queue.runningOperationId);

    const Completion done = CompleteHead(queue, exitStatus);
    // Until the end below the queue stays where the command left it, whatever
    // is queued during the waits: no command starts before its pause is over.
    ProcessesOf(queue).handlingEnd = true;
    if (onMain) {
        if (done.finishedId == opStartWifi1) {
            if (!done.failed)
                handler_.ApplySharingAfterStart();
            else
                handler_.Pause(1000);
        } else if (done.finishedId == opStopWifi) {
            handler_.Pause(4000);
        }
    }
    // The sharing step and the dispatcher may run nested event loops, in
    // which the engine's owner can be destroyed.
    if (alive.expired()) {
        delete &process;
        return;
    }
    if (done.Reportable()) handler_.OnOperationResult(done.resultId, done.output, done.errors, done.exitStatus,
                                   onMain ? ResultQueue::main : ResultQueue::clients);
    if (alive.expired()) {
        delete &process;
        return;
    }
    ProcessesOf(queue).handlingEnd = false;
    if (queue.lastIndex > 0)
        LaunchHead(queue);
    else if (!onMain)
        clientsRefreshBusy = false;
    if (alive.expired()) {
        delete &process;
        return;
    }
    Forget(queue, process);
}

}  // namespace wavenest
