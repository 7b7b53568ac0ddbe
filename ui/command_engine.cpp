#include "ui/command_engine.h"

#include <algorithm>

#include <wx/timer.h>

#include "system/system_operations.h"
#include "ui/system_process.h"
#include "ui/command_process.h"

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

CommandEngine::CommandEngine(SleepFunction pause)
    : sleep([](unsigned long milliseconds) { PauseDispatching(static_cast<int>(milliseconds)); }),
      pause_(std::move(pause)),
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
    queue.running = head;
    processes.runningProcesses.push_back(process);
    processes.startedProcesses.push_back(std::move(owned));

    const std::weak_ptr<char> alive = alive_;
    const long pid = StartCommandLine(head.commandLine, process);
    if (alive.expired()) return;
    if (pid == 0) {
        // Nothing runs. The head stays and is tried again by the next launch;
        // a client refresh has no next launch: it ends here.
        queue.running = QueuedCommand{};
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
    log_.Record("end", NameOf(queue), queue.running.operationId);

    const Completion done = CompleteHead(queue, exitStatus);
    // Until the end below the queue stays where the command left it, whatever
    // is queued during the waits: no command starts before its pause is over.
    ProcessesOf(queue).handlingEnd = true;
    if (!done.failed && done.finished.afterSuccess) done.finished.afterSuccess();
    // The hook, the pause and the handlers may run nested event loops, in
    // which the engine's owner can be destroyed.
    if (!alive.expired() && done.PauseMs() > 0 && pause_) pause_(done.PauseMs());
    if (alive.expired()) {
        delete &process;
        return;
    }
    if (const ResultHandler* handler = done.Handler()) (*handler)(done.result);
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
