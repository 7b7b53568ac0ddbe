#pragma once
// The model of one command queue: a fixed row of slots holding sequences of
// commands, each sequence closed by an END entry that names it. The toolkit
// glue (ui/command_engine.h) runs the head as a child process and calls
// CompleteHead when the child ends; everything that decides what happens to
// the queue lives here so that it can be tested without processes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wavenest {

// Room for the start-up inspection (6 entries) and a whole Start (9) queued
// behind it, so that a Start clicked while the inspection's last queries still
// wait is queued rather than refused.
inline constexpr int queueSlots = 16;

struct QueuedCommand {
    std::string commandLine;  // in an END entry: the sequence's name
    std::string operationId;  // an ID of engine/operation_ids.h, or "END"
};

struct CommandQueue {
    std::array<QueuedCommand, queueSlots> slots;
    int lastIndex = -1;              // index of the last used slot, -1 when empty
    std::string runningOperationId;  // empty while no command of this queue runs
    std::string output;              // the running command's standard output lines
    std::string errors;              // the running command's standard error lines

    bool Idle() const { return runningOperationId.empty(); }
};

// Appends one entry. A full queue refuses it and stays as it was (false).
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
    std::string finishedId;  // the finished command's own operation ID
    std::string resultId;    // finishedId, or the sequence's name when it ended
    std::string output;
    std::string errors;
    int exitStatus = 0;
    bool failed = false;
    bool sequenceEnded = false;

    // Results go to the dispatcher only when a sequence ends or a command fails.
    bool Reportable() const { return failed || sequenceEnded; }
};

// The queue side of a child's end: decides failure from the drained errors
// and the exit status, advances the queue, consumes a reached END entry, marks
// the queue idle and hands over (and clears) the accumulators.
Completion CompleteHead(CommandQueue& queue, int exitStatus);

// Appends the lines of a child's stream to an accumulator the way the
// program's parsers expect them: each non-empty line followed by one "\n".
// Line ends are "\r\n", "\n" or a lone "\r", as the toolkit's text reader
// splits them; a last line without a terminator still counts.
void AppendStreamLines(std::string& accumulator, std::string_view streamText);

}  // namespace wavenest
