#include "engine/command_queue.h"

#include "engine/operation_ids.h"

namespace wavenest {
namespace {

// Drops the first `count` entries and moves the rest to the front.
void DropFront(CommandQueue& queue, int count) {
    const int used = queue.lastIndex + 1;
    if (count >= used) {
        ResetQueue(queue);
        return;
    }
    for (int i = 0; i + count < used; ++i) queue.slots[i] = std::move(queue.slots[i + count]);
    for (int i = used - count; i < used; ++i) queue.slots[i] = QueuedCommand{};
    queue.lastIndex -= count;
}

}  // namespace

bool QueuedCommand::IsEnd() const { return operationId == opEnd; }

bool Enqueue(CommandQueue& queue, QueuedCommand entry) {
    if (queue.lastIndex + 1 >= queueSlots) return false;
    ++queue.lastIndex;
    queue.slots[queue.lastIndex] = std::move(entry);
    return true;
}

bool Enqueue(CommandQueue& queue, const std::string& commandLine, const std::string& operationId) {
    return Enqueue(queue, QueuedCommand(commandLine, operationId));
}

bool HasRoom(const CommandQueue& queue, int entries) {
    return entries >= 0 && queue.lastIndex + 1 + entries <= queueSlots;
}

bool EnqueueWhole(CommandQueue& queue, const CommandList& list) {
    if (!HasRoom(queue, static_cast<int>(list.size()))) return false;
    for (const QueuedCommand& entry : list) Enqueue(queue, entry);
    return true;
}

void ResetQueue(CommandQueue& queue) {
    for (auto& slot : queue.slots) slot = QueuedCommand{};
    queue.lastIndex = -1;
}

bool HeadIsLaunchable(const CommandQueue& queue) {
    if (queue.lastIndex <= 0) return false;
    const QueuedCommand& head = queue.slots[0];
    if (head.commandLine.empty() || head.IsEnd()) return false;
    return queue.Idle();
}

bool CommandFailed(const std::string& errors, int exitStatus) {
    return exitStatus != 0 || !errors.empty();
}

void AdvanceQueue(CommandQueue& queue, bool failed) {
    if (queue.lastIndex < 0) return;
    if (!failed) {
        DropFront(queue, 1);
        return;
    }
    // The failed command's sequence ends at the first END entry after the
    // head; without one, everything left belongs to it.
    int end = queue.lastIndex;
    for (int i = 1; i <= queue.lastIndex; ++i) {
        if (queue.slots[i].IsEnd()) {
            end = i;
            break;
        }
    }
    DropFront(queue, end + 1);
}

const ResultHandler* Completion::Handler() const {
    if (sequenceEnded) return onEnd ? &onEnd : nullptr;
    if (failed) return finished.onFailure ? &finished.onFailure : nullptr;
    return nullptr;
}

Completion CompleteHead(CommandQueue& queue, int exitStatus) {
    Completion c;
    // The queue is only emptied behind a running command by a reset; the
    // entry the command was started from is then all that is left of it.
    c.finished = std::move(queue.running);
    queue.running = QueuedCommand{};
    c.result.exitStatus = exitStatus;
    c.failed = CommandFailed(queue.errors, exitStatus);
    if (queue.lastIndex >= 0) {
        AdvanceQueue(queue, c.failed);
        if (queue.lastIndex >= 0 && queue.slots[0].IsEnd()) {
            c.sequenceEnded = true;
            c.onEnd = queue.slots[0].onEnd;
            AdvanceQueue(queue, false);
        }
    }
    c.result.output = std::move(queue.output);
    c.result.errors = std::move(queue.errors);
    queue.output.clear();
    queue.errors.clear();
    return c;
}

void AppendStreamLines(std::string& accumulator, std::string_view streamText) {
    std::size_t start = 0;
    const std::size_t n = streamText.size();
    while (start < n) {
        std::size_t stop = streamText.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) stop = n;
        if (stop > start) {
            accumulator.append(streamText.substr(start, stop - start));
            accumulator += '\n';
        }
        if (stop < n && streamText[stop] == '\r' && stop + 1 < n && streamText[stop + 1] == '\n') ++stop;
        start = stop + 1;
    }
}

}  // namespace wavenest
