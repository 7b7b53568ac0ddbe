#pragma once
// The hotspot's state that every view renders from: whether one runs, which
// way runs it, what the system last said about it and its clients. Each way
// keeps what only it needs (hotspot/hosted_network_backend.h,
// hotspot/mobile_hotspot_backend.h).
#include <string>

#include "hotspot/client_table.h"
#include "hotspot/hosted_network_status.h"
#include "language/status_line.h"

namespace wavenest {

// How the hotspot runs: the driver's hosted network (netsh, the sharing
// script), or, where the driver hosts none, the system's Mobile hotspot,
// which shares the chosen connection itself. The start-up verdict decides.
enum class HotspotWay {
    hostedNetwork,
    mobileHotspot,
};

enum class HotspotState {
    none,      // no hotspot runs, or none is known to
    creating,  // a Start's sequence is under way
    running,
};

// Keeps `flag` set while it lives: a step that waits with the window's events
// going on (a Start, a Mobile hotspot Stop) cannot be entered again meanwhile.
class FlagHeld {
public:
    explicit FlagHeld(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagHeld() { flag_ = false; }
    FlagHeld(const FlagHeld&) = delete;
    FlagHeld& operator=(const FlagHeld&) = delete;

private:
    bool& flag_;
};

struct HotspotWindowState {
    HotspotState state = HotspotState::none;
    // How Start, Stop, the refresh and the exit reach the hotspot: the start-up
    // verdict's way, or the Mobile hotspot while one found running at
    // start-up (kept from the last exit) runs whatever the verdict.
    HotspotWay way = HotspotWay::hostedNetwork;
    HotspotWay verdictWay = HotspotWay::hostedNetwork;  // written by the start-up verdict only
    // Why the Mobile hotspot cannot stand in where the driver hosts no network
    // (a row of language/text_rows.h), shown in the hotspot label in place of "No
    // HotSpot is active"; -1 when there is nothing to say.
    int unavailableReasonRow = -1;
    // The start-up verdict as the views show it: its status row and colour,
    // and whether the inputs are offered (-1: no verdict yet).
    int verdictStatusRow = -1;
    StatusKind verdictStatusKind = StatusKind::kept;
    bool verdictReady = false;
    HotspotStatus status;                 // the values last read from the status and security output
    ClientTable clientTable;              // the connected clients
};

}  // namespace wavenest
