#include "hotspot/tick_schedule.h"

namespace wavenest {

TickActions OnSecondTickDecision(TickState& state, const TickWindow& window) {
    state.elapsedSeconds = static_cast<std::int64_t>(state.tickCount);
    ++state.tickCount;

    TickActions actions;
    actions.checkForUpdates = window.checkForUpdates;
    actions.startHotspotWithProgram = window.startHotspotWithProgram;

    if (window.autoRefreshClients) {
        bool refresh = false;
        bool whenDue = false;
        if (window.windowActive) {
            if (!state.activeSeen) {
                state.activeSeen = true;
                refresh = !window.clientsRefreshBusy;  // back in front: refresh at once
            } else {
                whenDue = true;
            }
        } else {
            state.activeSeen = false;
            whenDue = (window.clientsPageSelected || window.clientNotices) &&
                      window.hotspotState == HotspotState::running;
        }
        if (whenDue && !window.clientsRefreshBusy && state.nextRefreshAt <= state.elapsedSeconds) refresh = true;
        if (refresh) {
            actions.refreshClients = true;
            state.nextRefreshAt = state.elapsedSeconds + state.refreshInterval;
        }
    }

    if (window.windowShown) {
        if (window.checkForUpdates) {
            actions.runUpdateCheck = true;
            actions.checkForUpdates = false;  // once per run
        }
        if (actions.startHotspotWithProgram) {
            if (window.hotspotState != HotspotState::none) {
                actions.startHotspotWithProgram = false;  // one exists or is being created
            } else if (window.autoStartBoxCheckedAndEnabled && window.mainQueueLastIndex <= 0) {
                actions.startHotspot = true;
                actions.startHotspotWithProgram = false;
            }
        }
    }
    return actions;
}

bool ShouldRefreshClientsNow(HotspotState hotspotState, bool mainQueueIdle, bool clientsRefreshBusy) {
    return hotspotState == HotspotState::running && mainQueueIdle && !clientsRefreshBusy;
}

}  // namespace wavenest
