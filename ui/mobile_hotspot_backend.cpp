// The Mobile hotspot's Start, Stop, refresh and exit stop.
#include "ui/mobile_hotspot_backend.h"

#include <wx/button.h>

#include "hotspot/mobile_hotspot_view.h"
#include "hotspot/start_stop_state.h"
#include "language/text_rows.h"
#include "network/sharing.h"
#include "system/system_operations.h"
#include "ui/WavenestMain.h"
#include "ui/mobile_hotspot_options.h"
#include "ui/settings_page.h"
#include "ui/window_text.h"

namespace {

// On, or on its way on or off: a network that a stop reaches.
bool RunsOrTurns(const std::optional<wavenest::TetheringFacts>& facts) {
    return facts && (facts->state == wavenest::TetheringState::on ||
                     facts->state == wavenest::TetheringState::inTransition);
}

}  // namespace

std::optional<wavenest::TetheringFacts> MobileHotspotBackend::Ask() {
    frame_.hotspot.tetheringConnection = frame_.SharedConnectionName();
    return wavenest::QueryTethering(frame_.hotspot.tetheringConnection);
}

void MobileHotspotBackend::Start(const wavenest::CheckedHotspotInputs& inputs) {
    wavenest::HotspotWindowState& hotspot = frame_.hotspot;
    const std::string connection = frame_.SharedConnectionName();
    if (connection.empty()) {
        // The ad hoc item: the system's Mobile hotspot only shares a connection.
        frame_.ShowStatus(wavenest::rowReadyMobileHotspot, wavenest::StatusKind::ready);
        frame_.ShowMessageBox(RowText(wavenest::rowMobileHotspotNeedsConnection), RowText(wavenest::rowInformation));
        return;
    }
    frame_.configurationPage->LockStartInputs();
    frame_.ShowStatus(wavenest::rowCreatingHotspot, wavenest::StatusKind::progress);
    hotspot.state = wavenest::HotspotState::creating;
    hotspot.noticedClients.reset();  // the new network's first refresh is not a change
    hotspot.tetheringConnection = connection;

    // A Mobile hotspot already on (kept from the last exit, or turned on in
    // the system's settings) keeps its network until it stops: a new name and
    // password take effect only through a stop.
    if (RunsOrTurns(wavenest::QueryTethering(connection))) {
        wavenest::TetheringOutcome stopped;
        {
            const WavenestFrame::WaitScope waiting(frame_);
            stopped = wavenest::StopTethering(connection);
        }
        if (frame_.CloseRequested()) return;
        if (!stopped.Succeeded() && RunsOrTurns(wavenest::QueryTethering(connection))) {
            hotspot.state = wavenest::HotspotState::none;
            frame_.configurationPage->UnlockStartInputs();
            ShowAsItIs(false);
            return;
        }
    }
    wavenest::TetheringOutcome configured;
    {
        const WavenestFrame::WaitScope waiting(frame_);
        configured = wavenest::ConfigureTethering(
            connection, frame_.settingsPage->mobileHotspotOptions->AccessPoint(inputs.ssid, inputs.key));
    }
    if (frame_.CloseRequested()) return;  // the exit decides about the hotspot
    if (!configured.Succeeded()) {
        events_.HotspotStartFailed(wavenest::rowCouldNotCreate);
        ShowTetheringRefusal(frame_, configured);
        return;
    }
    wavenest::TetheringOutcome started;
    {
        const WavenestFrame::WaitScope waiting(frame_);
        started = wavenest::StartTethering(connection);
    }
    if (frame_.CloseRequested()) return;  // "creating" still: the exit stops it unless kept
    if (!started.Succeeded()) {
        // A start whose answer never came may have happened all the same.
        frame_.configurationPage->UnlockStartInputs();
        hotspot.state = wavenest::HotspotState::none;
        ShowAsItIs(true);
        ShowTetheringRefusal(frame_, started);
        return;
    }

    events_.HotspotStarted();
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
    ApplyFacts(*facts, true);
}

void MobileHotspotBackend::Stop() {
    wavenest::HotspotWindowState& hotspot = frame_.hotspot;
    if (hotspot.stopping) return;
    const wavenest::FlagHeld held(hotspot.stopping);
    wavenest::TetheringOutcome stopped;
    {
        const WavenestFrame::WaitScope waiting(frame_);
        stopped = wavenest::StopTethering(hotspot.tetheringConnection);
    }
    if (frame_.CloseRequested()) return;
    if (stopped.Succeeded()) {
        events_.HotspotStopped();
        hotspot.way = hotspot.verdictWay;
        return;
    }
    // Refused, or no answer in time: what the system says now, with the failure.
    ShowAsItIs(false);
    ShowTetheringRefusal(frame_, stopped);
}

// After a start or stop that failed or whose answer never came (the system
// may have made the change all the same): the Mobile hotspot as the system
// reports it now. One that runs shows running with Stop offered, one that is
// off shows stopped; when the system cannot tell, the picture stays. Unless
// the system is where it was asked to go (`wantedOn`), the status line says
// the change failed.
void MobileHotspotBackend::ShowAsItIs(bool wantedOn) {
    wavenest::HotspotWindowState& hotspot = frame_.hotspot;
    const auto facts = wavenest::QueryTethering(hotspot.tetheringConnection);
    const bool on = facts && facts->state == wavenest::TetheringState::on;
    const bool off = facts && facts->state == wavenest::TetheringState::off;
    if (on) {
        hotspot.state = wavenest::HotspotState::running;
        ApplyFacts(*facts, true);
        frame_.configurationPage->LockStartInputs();
        frame_.configurationPage->stopButton->Enable();
    } else if (off) {
        frame_.ShowHotspotStopped();
        hotspot.way = hotspot.verdictWay;
    } else if (hotspot.state == wavenest::HotspotState::running) {
        frame_.configurationPage->stopButton->Enable();
    }
    if (wantedOn ? on : off) {
        if (!wantedOn) frame_.ShowStatus(wavenest::rowReadyToActivate, wavenest::StatusKind::ready);
        return;
    }
    if (wantedOn)
        frame_.ShowStatus(wavenest::rowCouldNotStart, wavenest::StatusKind::error);
    else
        events_.HotspotStopFailed();
}

void MobileHotspotBackend::Refresh() {
    const auto facts = wavenest::QueryTethering(frame_.hotspot.tetheringConnection);
    if (!facts) return;  // nothing learnt: the picture stays
    const bool mayChange = wavenest::RefreshMaySetStartStop(frame_.hotspot.state, frame_.engine->mainQueue) &&
                           !frame_.hotspot.stopping;
    ApplyFacts(*facts, mayChange);
}

void MobileHotspotBackend::ApplyFacts(const wavenest::TetheringFacts& facts, bool mayChangeStartStop) {
    wavenest::HotspotWindowState& hotspot = frame_.hotspot;
    hotspot.tetheringShared = facts.sharedConnection;
    // Its settings are offered where it is the way chosen, not for one kept on beside the hosted network.
    if (hotspot.verdictWay == wavenest::HotspotWay::mobileHotspot)
        frame_.settingsPage->mobileHotspotOptions->ShowFacts(facts);
    const auto state = wavenest::StatusFromTethering(facts, hotspot.status, hotspot.clientTable);
    if (mayChangeStartStop) frame_.ApplyHostedNetworkState(state);
    if (hotspot.state == wavenest::HotspotState::running)
        frame_.ShowConnectedClients();
    else
        frame_.ShowNoClients();
}

// The system shares what the Mobile hotspot was made for, which is not always
// the connection chosen.
std::string MobileHotspotBackend::SharedConnection() const {
    return frame_.hotspot.tetheringShared;
}

int MobileHotspotBackend::ReadyRow() const {
    return wavenest::rowReadyMobileHotspot;
}

// At exit, before the window goes: the system's answer is waited for with the
// window's events going on, which is safe only while the window still lives
// (closes arriving meanwhile are deferred, and carried out by the toolkit once
// this returns). Unless "Keep hotspot active when exit" is ticked, as for the
// hosted network; the destructor's stop then has nothing left to do. Whether
// one runs is the system's word where it gives one (a Stop that failed, or one
// turned on in the system's settings, leaves it on), else the window's.
void MobileHotspotBackend::StopAtClose() {
    wavenest::HotspotWindowState& hotspot = frame_.hotspot;
    if (hotspot.stoppedAtExit) return;
    const auto facts = wavenest::QueryTethering(hotspot.tetheringConnection);
    const bool running = facts ? RunsOrTurns(facts) : hotspot.state != wavenest::HotspotState::none;
    if (!frame_.ExitPlan(running).stopHotspot) return;
    hotspot.stoppedAtExit = true;
    frame_.Disable();
    if (frame_.engine) frame_.engine->HoldLaunches();
    const WavenestFrame::WaitScope waiting(frame_);
    (void)wavenest::StopTethering(hotspot.tetheringConnection);
}
