#pragma once
// What the one-second tick does, decided from the tick counters and a snapshot
// of the window, so that the schedule can be driven tick by tick without a
// timer. The window applies the actions in the order given: client refresh,
// update check, hotspot start.
#include <cstdint>

#include "hotspot/hotspot_state.h"

namespace wavenest {

struct TickState {
    std::uint64_t tickCount = 0;
    std::int64_t elapsedSeconds = 0;  // tickCount when the current tick began
    std::int64_t nextRefreshAt = 0;   // the elapsedSeconds from which an automatic refresh is due
    int refreshInterval = 30;         // 9 while the Clients page is shown
    bool activeSeen = false;          // the ticks have seen the window active
};

struct TickWindow {
    bool autoRefreshClients = true;
    bool windowActive = false;         // the focus window belongs to the main window
    bool windowShown = true;           // a minimised window counts as shown
    bool clientsPageSelected = false;  // notebook page 1
    bool clientNotices = false;        // "Notify me when a device joins or leaves"
    HotspotState hotspotState = HotspotState::none;
    bool clientsRefreshBusy = false;
    bool checkForUpdates = false;
    bool startHotspotWithProgram = false;
    bool autoStartBoxCheckedAndEnabled = false;  // "Start saved Wi-Fi with program"
    int mainQueueLastIndex = -1;
};

struct TickActions {
    bool refreshClients = false;   // LoadClients
    bool runUpdateCheck = false;   // RunUpdateCheck
    bool startHotspot = false;     // StartHotspot
    bool checkForUpdates = false;  // the flags' values after this tick
    bool startHotspotWithProgram = false;
};

// Advances the counters in `state` and decides this tick's work. In front the
// clients refresh when due; behind other windows only while a hotspot runs,
// and then only on the Clients page or with the join and leave notices on
// (which come from refreshes alone), at the interval of the page shown.
TickActions OnSecondTickDecision(TickState& state, const TickWindow& window);

// The resume from sleep and the window's focus both refresh the clients only
// when a hotspot runs, the main queue is idle and no refresh is under way.
bool ShouldRefreshClientsNow(HotspotState hotspotState, bool mainQueueIdle, bool clientsRefreshBusy);

}  // namespace wavenest
