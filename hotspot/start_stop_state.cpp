#include "hotspot/start_stop_state.h"

#include "engine/operation_ids.h"

namespace wavenest {

bool StopQueued(const CommandQueue& mainQueue) {
    // The stop sequence's END entry leaves the queue only when its result is
    // delivered, or with the sequence when its command fails (also a result).
    for (int i = 0; i <= mainQueue.lastIndex; ++i) {
        const QueuedCommand& entry = mainQueue.slots[static_cast<std::size_t>(i)];
        if (entry.operationId == opEnd && entry.commandLine == opStopWifiButton) return true;
    }
    return false;
}

bool RefreshMaySetStartStop(int hotspotState, const CommandQueue& mainQueue) {
    return hotspotState != 0 && !StopQueued(mainQueue);
}

bool StopMayBeOffered(int hotspotState, const CommandQueue& mainQueue) {
    return hotspotState == 1 && !StopQueued(mainQueue);
}

}  // namespace wavenest
