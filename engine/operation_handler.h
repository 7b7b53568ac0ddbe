#pragma once
// What the command engine calls out to when a queued command ends. The main
// window provides it (through OperationDispatcher).
#include <string>

namespace wavenest {

// The queue a result comes from. The client refresh asks the hosted network
// for its status on a queue of its own, while the main queue may be in the
// middle of changing it.
enum class ResultQueue { main, clients };

class OperationHandler {
public:
    virtual ~OperationHandler() = default;

    // A sequence ended (id = its name, errors empty, status 0) or a command
    // failed (id = the command's own ID). Called after the queue has advanced
    // and its accumulators were cleared; may Enqueue and ResetQueue, never
    // launch: the engine launches whatever stands at the head afterwards.
    virtual void OnOperationResult(const std::string& id, const std::string& output, const std::string& errors,
                                   int exitStatus, ResultQueue queue) = 0;

    // After the first start of the hosted network succeeded, before the stop
    // that follows it: share the chosen connection.
    virtual void ApplySharingAfterStart() = 0;

    // A designed pause between two steps (after a failed first start, after
    // a stop). The window's events go on meanwhile; the queue launches
    // nothing until the engine is done with the command's end.
    virtual void Pause(unsigned long milliseconds) = 0;
};

}  // namespace wavenest
