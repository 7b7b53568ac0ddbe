// The hotspot run by the system's Mobile hotspot, where the driver hosts no
// network: Start, Stop, the refresh and the exit stop. The system shares the
// chosen connection itself, so no command, sharing script, fixed address or
// adapter setting is involved; what the window shows is the hosted network's
// picture, filled from the Mobile hotspot's facts.
#include <wx/button.h>
#include <wx/checkbox.h>

#include "app/system_operations.h"
#include "hotspot/mobile_hotspot_view.h"
#include "hotspot/start_stop_state.h"
#include "network/sharing.h"
#include "ui/WavenestMain.h"
#include "ui/text_rows.h"
#include "ui/window_text.h"

bool WavenestFrame::UsesMobileHotspot() const {
    return hotspot.way == wavenest::HotspotWay::mobileHotspot;
}

// The start-up verdict's question, asked only where the driver hosts no
// network: the connection chosen now is the one asked about until a Start
// chooses another.
std::optional<wavenest::TetheringFacts> WavenestFrame::AskMobileHotspot() {
    hotspot.tetheringConnection = SharedConnectionName();
    return wavenest::QueryTethering(hotspot.tetheringConnection);
}

void WavenestFrame::StartMobileHotspot(const wavenest::CheckedHotspotInputs& inputs) {
    const std::string connection = SharedConnectionName();
    if (connection.empty()) {
        // The ad hoc item: the system's Mobile hotspot only shares a connection.
        ShowStatus(wavenest::rowReadyMobileHotspot, wavenest::StatusKind::ready);
        ShowMessageBox(RowText(wavenest::rowMobileHotspotNeedsConnection), RowText(wavenest::rowInformation));
        return;
    }
    LockStartInputs();
    ShowStatus(wavenest::rowCreatingHotspot, wavenest::StatusKind::progress);
    hotspot.state = wavenest::HotspotState::creating;
    hotspot.noticedClients.reset();  // the new network's first refresh is not a change
    hotspot.tetheringConnection = connection;

    wavenest::TetheringOutcome configured;
    {
        const WaitScope waiting(*this);
        configured = wavenest::ConfigureTethering(connection, inputs.ssid, inputs.key);
    }
    if (CloseRequested()) return;  // the exit decides about the hotspot
    if (!configured.Succeeded()) {
        // As a hosted network that could not be created.
        OnCreateWifiResult({}, {}, 1);
        return;
    }
    wavenest::TetheringOutcome started;
    {
        const WaitScope waiting(*this);
        started = wavenest::StartTethering(connection);
    }
    if (CloseRequested()) return;  // "creating" still: the exit stops it unless kept
    if (!started.Succeeded()) {
        UnlockStartInputs();
        ShowStatus(wavenest::rowCouldNotStart, wavenest::StatusKind::error);
        hotspot.state = wavenest::HotspotState::none;
        return;
    }

    ShowStatus(wavenest::rowHotspotRunning, wavenest::StatusKind::ready);
    hotspot.state = wavenest::HotspotState::running;
    // What the system reports now; should it not say "on" yet, what was asked for.
    auto facts = wavenest::QueryTethering(connection);
    if (!facts || facts->state != wavenest::TetheringState::on) {
        wavenest::TetheringFacts asked = facts.value_or(wavenest::TetheringFacts{});
        asked.state = wavenest::TetheringState::on;
        asked.ssid = inputs.ssid;
        asked.passphrase = inputs.key;
        asked.clients.clear();
        asked.clientCount = 0;
        facts = asked;
    }
    ApplyMobileHotspotFacts(*facts, true);
}

void WavenestFrame::StopMobileHotspot() {
    if (hotspot.stopping) return;
    const wavenest::FlagHeld held(hotspot.stopping);
    {
        const WaitScope waiting(*this);
        (void)wavenest::StopTethering(hotspot.tetheringConnection);
    }
    if (CloseRequested()) return;
    // Whatever the system answered, as the hosted network's stop: a hotspot
    // still on shows again at the next refresh.
    OnStopWifiButtonResult({}, {}, 0);
}

// A refresh of the clients (automatic, the button, focus, power resume).
void WavenestFrame::RefreshMobileHotspot() {
    const auto facts = wavenest::QueryTethering(hotspot.tetheringConnection);
    if (!facts) return;  // nothing learnt: the picture stays
    const bool mayChange =
        wavenest::RefreshMaySetStartStop(hotspot.state, engine->mainQueue) && !hotspot.stopping;
    ApplyMobileHotspotFacts(*facts, mayChange);
}

void WavenestFrame::ApplyMobileHotspotFacts(const wavenest::TetheringFacts& facts, bool mayChangeStartStop) {
    const auto state = wavenest::StatusFromTethering(facts, hotspot.status, hotspot.clientTable);
    if (mayChangeStartStop) ApplyHostedNetworkState(state);
    if (hotspot.state == wavenest::HotspotState::running)
        ShowConnectedClients();
    else
        ShowNoClients();
}

// At exit, before the window goes: the system's answer is waited for with the
// window's events going on, which is safe only while the window still lives
// (closes arriving meanwhile are deferred, and carried out by the toolkit once
// this returns). Unless "Keep hotspot active when exit" is ticked, as for the
// hosted network; the destructor's stop then has nothing left to do.
void WavenestFrame::StopMobileHotspotAtExit() {
    if (!UsesMobileHotspot() || hotspot.stoppedAtExit) return;
    const wavenest::ExitSharingPlan plan = wavenest::PlanSharingAtExit(network.sharing, CheckBox5->GetValue(),
                                                                       hotspot.state != wavenest::HotspotState::none);
    if (!plan.stopHotspot) return;
    hotspot.stoppedAtExit = true;
    Disable();
    if (engine) engine->HoldLaunches();
    const WaitScope waiting(*this);
    (void)wavenest::StopTethering(hotspot.tetheringConnection);
}
