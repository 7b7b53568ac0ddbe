#pragma once
// One order of work for the hotspot, whichever way runs it, and the one place
// that chooses the way. A Start and a Stop wait for the system (a sequence of
// commands with pauses between them, or the Mobile hotspot's answers) while
// the window's events go on, so a person can click again meanwhile: the click
// waits its turn behind the work under way, never runs inside its wait.
#include <optional>

#include "hotspot/hotspot_state.h"

namespace wavenest {

enum class HotspotAsk {
    start,
    stop,
};

// The work under way and the one click waiting behind it; the later click
// wins. A click asking for what the work under way gives (Start while a Start
// runs) cancels the one waiting, whose end would undo it.
class HotspotWorkOrder {
public:
    // Whether `ask` runs now; otherwise it waits (or was dropped as above).
    bool Ask(HotspotAsk ask);
    // The work under way ended: the waiting one, if any, is under way now.
    std::optional<HotspotAsk> Ended();
    // A turn that is neither a Start nor a Stop (the saved inputs being put
    // in the window): clicks meanwhile wait behind it. Release says which
    // waiting click is under way now.
    void Hold() { held_ = true; }
    std::optional<HotspotAsk> Release();
    // A Start or Stop under way or waiting its turn.
    bool Busy() const { return running_.has_value() || waiting_.has_value(); }
    std::optional<HotspotAsk> Running() const { return running_; }
    std::optional<HotspotAsk> Waiting() const { return waiting_; }

private:
    std::optional<HotspotAsk> running_;
    std::optional<HotspotAsk> waiting_;
    bool held_ = false;
};

// What decides the way of running the hotspot.
struct WayFacts {
    bool mobileHotspotRuns = false;  // on, as the system last said
    // The start-up verdict's way: the hosted network where the driver hosts
    // one, else the Mobile hotspot where it can stand in.
    HotspotWay verdictWay = HotspotWay::hostedNetwork;
};

// Tried in order: a Mobile hotspot found running (whatever the driver says,
// so that it shows and can be stopped); the way of the verdict.
HotspotWay ChooseWay(const WayFacts& facts);

}  // namespace wavenest
