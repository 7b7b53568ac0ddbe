// The hotspot run by the system's Mobile hotspot, where the driver hosts no
// network: Start, Stop, the refresh and the exit stop. The system shares the
// chosen connection itself, so no command, sharing script, fixed address or
// adapter setting is involved; what the window shows is the hosted network's
// picture, filled from the Mobile hotspot's facts.
#include <wx/button.h>
#include <wx/checkbox.h>

#include "system/system_operations.h"
#include "hotspot/mobile_hotspot_view.h"
#include "hotspot/start_stop_state.h"
#include "network/sharing.h"
#include "ui/WavenestMain.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

namespace {

// On, or on its way on or off: a network that a stop reaches.
bool RunsOrTurns(const std::optional<wavenest::TetheringFacts>& facts) {
    return facts && (facts->state == wavenest::TetheringState::on ||
                     facts->state == wavenest::TetheringState::inTransition);
}

}  // namespace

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
    configurationPage->LockStartInputs();
    ShowStatus(wavenest::rowCreatingHotspot, wavenest::StatusKind::progress);
    hotspot.state = wavenest::HotspotState::creating;
    hotspot.noticedClients.reset();  // the new network's first refresh is not a change
    hotspot.tetheringConnection = connection;

    // A Mobile hotspot already on (kept from the last exit, or turned on in
    // the system's settings) keeps its network until it stops: a new name and
    // password take effect only through a stop.
    if (RunsOrTurns(wavenest::QueryTethering(connection))) {
        wavenest::TetheringOutcome stopped;
        {
            const WaitScope waiting(*this);
            stopped = wavenest::StopTethering(connection);
        }
        if (CloseRequested()) return;
        if (!stopped.Succeeded() && RunsOrTurns(wavenest::QueryTethering(connection))) {
            hotspot.state = wavenest::HotspotState::none;
            configurationPage->UnlockStartInputs();
            ShowMobileHotspotAsItIs(false);
            return;
        }
    }
    wavenest::TetheringOutcome configured;
    {
        const WaitScope waiting(*this);
        configured = wavenest::ConfigureTethering(connection, inputs.ssid, inputs.key);
    }
    if (CloseRequested()) return;  // the exit decides about the hotspot
    if (!configured.Succeeded()) {
        ShowStartFailed(wavenest::rowCouldNotCreate);
        return;
    }
    wavenest::TetheringOutcome started;
    {
        const WaitScope waiting(*this);
        started = wavenest::StartTethering(connection);
    }
    if (CloseRequested()) return;  // "creating" still: the exit stops it unless kept
    if (!started.Succeeded()) {
        // A start whose answer never came may have happened all the same.
        configurationPage->UnlockStartInputs();
        hotspot.state = wavenest::HotspotState::none;
        ShowMobileHotspotAsItIs(true);
        return;
    }

    ShowStatus(wavenest::rowHotspotRunning, wavenest::StatusKind::ready);
    ShowHotspotRunning();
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
    wavenest::TetheringOutcome stopped;
    {
        const WaitScope waiting(*this);
        stopped = wavenest::StopTethering(hotspot.tetheringConnection);
    }
    if (CloseRequested()) return;
    if (stopped.Succeeded()) {
        OnStopWifiButtonResult({}, {}, 0);
        hotspot.way = hotspot.verdictWay;
        return;
    }
    // Refused, or no answer in time: what the system says now, with the failure.
    ShowMobileHotspotAsItIs(false);
}

// After a start or stop that failed or whose answer never came (the system
// may have made the change all the same): the Mobile hotspot as the system
// reports it now. One that runs shows running with Stop offered, one that is
// off shows stopped; when the system cannot tell, the picture stays. Unless
// the system is where it was asked to go (`wantedOn`), the status line says
// the change failed.
void WavenestFrame::ShowMobileHotspotAsItIs(bool wantedOn) {
    const auto facts = wavenest::QueryTethering(hotspot.tetheringConnection);
    const bool on = facts && facts->state == wavenest::TetheringState::on;
    const bool off = facts && facts->state == wavenest::TetheringState::off;
    if (on) {
        hotspot.state = wavenest::HotspotState::running;
        ApplyMobileHotspotFacts(*facts, true);
        configurationPage->LockStartInputs();
        configurationPage->stopButton->Enable();
    } else if (off) {
        ShowHotspotStopped();
        hotspot.way = hotspot.verdictWay;
    } else if (hotspot.state == wavenest::HotspotState::running) {
        configurationPage->stopButton->Enable();
    }
    if (wantedOn ? on : off) {
        if (!wantedOn) ShowStatus(wavenest::rowReadyToActivate, wavenest::StatusKind::ready);
        return;
    }
    ShowStatus(wantedOn ? wavenest::rowCouldNotStart : wavenest::rowCouldNotStop, wavenest::StatusKind::error);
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
    hotspot.tetheringShared = facts.sharedConnection;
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
// hosted network; the destructor's stop then has nothing left to do. Whether
// one runs is the system's word where it gives one (a Stop that failed, or one
// turned on in the system's settings, leaves it on), else the window's.
void WavenestFrame::StopMobileHotspotAtExit() {
    if (!UsesMobileHotspot() || hotspot.stoppedAtExit) return;
    const auto facts = wavenest::QueryTethering(hotspot.tetheringConnection);
    const bool running = facts ? RunsOrTurns(facts) : hotspot.state != wavenest::HotspotState::none;
    if (!ExitPlan(running).stopHotspot) return;
    hotspot.stoppedAtExit = true;
    Disable();
    if (engine) engine->HoldLaunches();
    const WaitScope waiting(*this);
    (void)wavenest::StopTethering(hotspot.tetheringConnection);
}
