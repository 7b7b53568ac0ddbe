#include "hotspot/start_stop_state.h"

#include "engine/operation_ids.h"

namespace wavenest {

namespace {

// A sequence's END entry leaves the queue only when its result is delivered,
// or with the sequence when one of its commands fails (also a result).
bool HoldsSequence(const CommandQueue& queue, const char* name) {
    for (int i = 0; i <= queue.lastIndex; ++i) {
        const QueuedCommand& entry = queue.slots[static_cast<std::size_t>(i)];
        if (entry.operationId == opEnd && entry.commandLine == name) return true;
    }
    return false;
}

}  // namespace

bool StopQueued(const CommandQueue& mainQueue) { return HoldsSequence(mainQueue, opStopWifiButton); }

bool StartQueued(const CommandQueue& mainQueue) { return HoldsSequence(mainQueue, opCreateAndStart); }

bool MainStatusMaySetStartStop(const CommandQueue& mainQueue) { return !StartQueued(mainQueue); }

bool RefreshMaySetStartStop(HotspotState hotspotState, const CommandQueue& mainQueue) {
    return hotspotState != HotspotState::creating && !StopQueued(mainQueue);
}

bool StopMayBeOffered(HotspotState hotspotState, const CommandQueue& mainQueue) {
    return hotspotState == HotspotState::running && !StopQueued(mainQueue);
}

}  // namespace wavenest
