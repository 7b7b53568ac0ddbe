#pragma once
// The model of one command queue: a fixed row of slots holding sequences of
// commands, each sequence closed by an END entry that names it. A sequence is
// data: each command carries what follows its end (a hook, a pause, the
// handler of its failure), and the END entry the handler of the sequence's
// end. The toolkit glue (ui/command_engine.h) runs the head as a child process
// and calls CompleteHead when the child ends; everything that decides what
// happens to the queue lives here so that it can be tested without processes.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wavenest {

// Room for the start-up inspection (6 entries) and a whole Start (9) queued
// behind it, so that a Start clicked while the inspection's last queries still
// wait is queued rather than refused.
inline constexpr int queueSlots = 16;

// What a command left when it ended: its standard output and error lines and
// its exit status.
struct CommandResult {
    std::string output;
    std::string errors;
    int exitStatus = 0;
};

// Takes a result. Runs after the queue has advanced; may Enqueue and
// ResetQueue, never launch: the engine launches whatever stands at the head
// afterwards. An empty handler drops the result.
using ResultHandler = std::function<void(const CommandResult&)>;
// A step between two commands (the sharing after the first start).
using StepHook = std::function<void()>;

struct QueuedCommand {
    QueuedCommand() = default;
    QueuedCommand(std::string line, std::string id) : commandLine(std::move(line)), operationId(std::move(id)) {}

    std::string commandLine;  // in an END entry: the sequence's name
    std::string operationId;  // an ID of engine/operation_ids.h, or "END"

    // A command's own follow-ups, run when it ends and before anything else
    // of its queue starts: after success the hook, then the pause; after a
    // failure the pause, then the failure handler (the rest of its sequence
    // is gone by then).
    StepHook afterSuccess;
    unsigned long pauseAfterSuccessMs = 0;
    unsigned long pauseAfterFailureMs = 0;
    ResultHandler onFailure;
    // An END entry's: every command of the sequence succeeded; the result is
    // the last command's.
    ResultHandler onEnd;

    bool IsEnd() const;
};

struct CommandQueue {
    std::array<QueuedCommand, queueSlots> slots;
    int lastIndex = -1;     // index of the last used slot, -1 when empty
    QueuedCommand running;  // the command of this queue that runs; no operation ID while none does
    std::string output;     // the running command's standard output lines
    std::string errors;     // the running command's standard error lines

    bool Idle() const { return running.operationId.empty(); }
};

// Appends one entry. A full queue refuses it and stays as it was (false).
bool Enqueue(CommandQueue& queue, QueuedCommand entry);
bool Enqueue(CommandQueue& queue, const std::string& commandLine, const std::string& operationId);

// Whether `entries` more entries fit. Callers queuing a whole sequence check
// this first so that a sequence is never cut off before its END entry.
bool HasRoom(const CommandQueue& queue, int entries);

// Entries in the order they are to run: one or more sequences, each closed by
// its END entry.
using CommandList = std::vector<QueuedCommand>;

// Appends a list of sequences to a queue whole or not at all: the entries of
// one call belong together (a Start is useless without the status query that
// shows it running), so either every entry fits in the free slots and all are
// queued, or the queue stays as it was. Returns whether they were queued.
bool EnqueueWhole(CommandQueue& queue, const CommandList& list);

// Discards every entry (lastIndex -1). A running command keeps running.
void ResetQueue(CommandQueue& queue);

// Whether the head may be started now: the queue holds at least a command and
// its END entry, the head is a real command, and no command of this queue runs.
bool HeadIsLaunchable(const CommandQueue& queue);

// A command failed when it exited non-zero or wrote anything to standard error.
bool CommandFailed(const std::string& errors, int exitStatus);

// Removes the head after success, or the head's whole sequence (through the
// first END entry after it) after a failure. Sequences behind stay.
void AdvanceQueue(CommandQueue& queue, bool failed);

// What the end of the running command means for the rest of the program.
struct Completion {
    QueuedCommand finished;  // the command that ended, with its follow-ups
    ResultHandler onEnd;     // the END entry's handler, when its sequence ended
    CommandResult result;
    bool failed = false;
    bool sequenceEnded = false;

    // The pause that follows the command's end.
    unsigned long PauseMs() const { return failed ? finished.pauseAfterFailureMs : finished.pauseAfterSuccessMs; }
    // The handler the result goes to: the END entry's when one was reached
    // (a lone END behind a failed sequence too), else the command's on
    // failure, else none.
    const ResultHandler* Handler() const;
};

// The queue side of a child's end: decides failure from the drained errors
// and the exit status, advances the queue, consumes a reached END entry, marks
// the queue idle and hands over (and clears) the accumulators. The finished
// command is the one that was started, even if a reset emptied the queue
// behind it meanwhile.
Completion CompleteHead(CommandQueue& queue, int exitStatus);

// Appends the lines of a child's stream to an accumulator the way the
// program's parsers expect them: each non-empty line followed by one "\n".
// Line ends are "\r\n", "\n" or a lone "\r", as the toolkit's text reader
// splits them; a last line without a terminator still counts.
void AppendStreamLines(std::string& accumulator, std::string_view streamText);

}  // namespace wavenest
