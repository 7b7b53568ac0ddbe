#pragma once
// Who may say whether the hotspot runs while the main queue is changing it.
// A Start (HotspotState::creating) or a Stop waiting for its result is the main
// queue's work, and its own results decide what Start and Stop offer; the
// client refresh, which asks the hosted network on a queue of its own, only
// sees a moment of that change (not started yet during the first start,
// started during the sharing step, still started just before the stop).
#include "engine/command_queue.h"
#include "hotspot/hotspot_state.h"

namespace wavenest {

// A Stop was asked for and its result has not come yet.
bool StopQueued(const CommandQueue& mainQueue);
// A Start's creation waits or runs: queries queued before it (the start-up
// inspection's) answer for the time before the Start.
bool StartQueued(const CommandQueue& mainQueue);

// Whether a status query of the main queue may set the started or stopped
// picture: not one that ran before a Start still waiting in the queue.
bool MainStatusMaySetStartStop(const CommandQueue& mainQueue);

// Whether a client refresh's status may set the started or stopped picture
// (the hotspot state, Start, Stop, Details, the hotspot label): not during a
// Start, not while a Stop waits.
bool RefreshMaySetStartStop(HotspotState hotspotState, const CommandQueue& mainQueue);

// Whether Stop may be offered: a hotspot runs and no Stop waits.
bool StopMayBeOffered(HotspotState hotspotState, const CommandQueue& mainQueue);

}  // namespace wavenest
