// The Mobile hotspot's Start, Stop, refresh and exit stop.
#include "hotspot/mobile_hotspot_backend.h"

#include "engine/command_runner.h"
#include "hotspot/input_validation.h"
#include "hotspot/mobile_hotspot_view.h"
#include "hotspot/start_stop_state.h"
#include "hotspot/tethering_choices.h"
#include "language/text_rows.h"
#include "network/sharing.h"
#include "system/system_operations.h"

namespace wavenest {

namespace {

// On, or on its way on or off: a network that a stop reaches.
bool RunsOrTurns(const std::optional<TetheringFacts>& facts) {
    return facts && (facts->state == TetheringState::on || facts->state == TetheringState::inTransition);
}

// A configure, start or stop the system refused, said in words with what to
// do, in a box (the status line has said that it failed).
void TellRefusal(HotspotSurroundings& around, const TetheringOutcome& outcome) {
    if (const auto row = TetheringRefusalRow(outcome.status)) around.Tell(*row, rowError);
}

}  // namespace

std::optional<TetheringFacts> MobileHotspotBackend::Ask() {
    own_.tetheringConnection = context_.around.SharedConnectionName();
    return QueryTethering(own_.tetheringConnection);
}

void MobileHotspotBackend::Start(const CheckedHotspotInputs& inputs, std::function<void()> done) {
    const FlagHeld held(busy_);
    StartSteps(inputs);
    done();
}

void MobileHotspotBackend::StartSteps(const CheckedHotspotInputs& inputs) {
    HotspotWindowState& hotspot = context_.state;
    const std::string connection = context_.around.SharedConnectionName();
    if (connection.empty()) {
        // The ad hoc item: the system's Mobile hotspot only shares a connection.
        context_.events.HotspotStartRefused();
        context_.around.Tell(rowMobileHotspotNeedsConnection, rowInformation);
        return;
    }
    hotspot.state = HotspotState::creating;
    context_.events.HotspotStarting(rowCreatingHotspot);
    own_.tetheringConnection = connection;

    // A Mobile hotspot already on (kept from the last exit, or turned on in
    // the system's settings) keeps its network until it stops: a new name and
    // password take effect only through a stop.
    if (RunsOrTurns(QueryTethering(connection))) {
        const TetheringOutcome stopped = Answer([&] { return StopTethering(connection); });
        if (context_.wait.Closing()) return;
        if (!stopped.Succeeded() && RunsOrTurns(QueryTethering(connection))) {
            hotspot.state = HotspotState::none;
            context_.events.HotspotStartFailed(rowCouldNotStart);
            ShowAsItIs(false);
            return;
        }
    }
    const TetheringAccessPoint accessPoint = context_.around.MobileHotspotAccessPoint(inputs);
    const TetheringOutcome configured = Answer([&] { return ConfigureTethering(connection, accessPoint); });
    if (context_.wait.Closing()) return;  // the exit decides about the hotspot
    if (!configured.Succeeded()) {
        hotspot.state = HotspotState::none;
        context_.events.HotspotStartFailed(rowCouldNotCreate);
        TellRefusal(context_.around, configured);
        return;
    }
    const TetheringOutcome started = Answer([&] { return StartTethering(connection); });
    if (context_.wait.Closing()) return;  // "creating" still: the exit stops it unless kept
    if (!started.Succeeded()) {
        // A start whose answer never came may have happened all the same.
        hotspot.state = HotspotState::none;
        context_.events.HotspotStartFailed(rowCouldNotStart);
        ShowAsItIs(true);
        TellRefusal(context_.around, started);
        return;
    }

    hotspot.state = HotspotState::running;
    context_.events.HotspotStarted();
    // What the system reports now; should it not say "on" yet, what was asked for.
    auto facts = QueryTethering(connection);
    if (!facts || facts->state != TetheringState::on) {
        TetheringFacts asked = facts.value_or(TetheringFacts{});
        asked.state = TetheringState::on;
        asked.ssid = inputs.ssid;
        asked.passphrase = inputs.key;
        asked.clients.clear();
        asked.clientCount = 0;
        facts = asked;
    }
    ApplyFacts(*facts, true);
}

void MobileHotspotBackend::Stop(std::function<void()> done) {
    const FlagHeld held(busy_);
    StopSteps();
    done();
}

void MobileHotspotBackend::StopSteps() {
    if (own_.stopping) return;
    const FlagHeld held(own_.stopping);
    context_.events.HotspotStopping();
    const TetheringOutcome stopped = Answer([&] { return StopTethering(own_.tetheringConnection); });
    if (context_.wait.Closing()) return;
    if (stopped.Succeeded()) {
        context_.wait.Pause(750);
        chooseWay_(false);
        context_.state.state = HotspotState::none;
        context_.events.HotspotStopped();
        return;
    }
    // Refused, or no answer in time: what the system says now, with the failure.
    ShowAsItIs(false);
    TellRefusal(context_.around, stopped);
}

// After a start or stop that failed or whose answer never came (the system
// may have made the change all the same): the Mobile hotspot as the system
// reports it now. One that runs shows running with Stop offered, one that is
// off shows stopped; when the system cannot tell, the picture stays. Unless
// the system is where it was asked to go (`wantedOn`), the views hear the
// change failed.
void MobileHotspotBackend::ShowAsItIs(bool wantedOn) {
    HotspotWindowState& hotspot = context_.state;
    const auto facts = QueryTethering(own_.tetheringConnection);
    const bool on = facts && facts->state == TetheringState::on;
    const bool off = facts && facts->state == TetheringState::off;
    if (on) {
        hotspot.state = HotspotState::running;
        ApplyFacts(*facts, true);
        context_.events.HotspotRunsOn();
    } else if (off) {
        chooseWay_(false);
        hotspot.state = HotspotState::none;
        context_.events.HotspotSeen(HostedNetworkState::stopped, true);
    } else if (hotspot.state == HotspotState::running) {
        context_.events.HotspotRunsOn();
    }
    if (wantedOn ? on : off) {
        if (!wantedOn) context_.events.HotspotStopped();
        return;
    }
    if (!wantedOn) context_.events.HotspotStopFailed();
}

void MobileHotspotBackend::Refresh() {
    const auto facts = QueryTethering(own_.tetheringConnection);
    if (!facts) return;  // nothing learnt: the picture stays
    const bool mayChange = context_.runner && RefreshMaySetStartStop(context_.state.state, context_.runner->MainQueue()) &&
                           !own_.stopping;
    ApplyFacts(*facts, mayChange);
}

void MobileHotspotBackend::ApplyFacts(const TetheringFacts& facts, bool mayChangeStartStop) {
    HotspotWindowState& hotspot = context_.state;
    own_.tetheringShared = facts.sharedConnection;
    context_.events.MobileHotspotFactsSeen(facts);
    // One found running and since turned off in the system's settings: the
    // way is chosen again before the views hear of it. Not while a Start or
    // Stop of its own is under way: that goes through off on purpose.
    if (facts.state == TetheringState::off && !busy_) chooseWay_(false);
    const auto state = StatusFromTethering(facts, hotspot.status, hotspot.clientTable);
    if (mayChangeStartStop && state == HostedNetworkState::started) hotspot.state = HotspotState::running;
    if (mayChangeStartStop && state == HostedNetworkState::stopped) hotspot.state = HotspotState::none;
    context_.events.HotspotSeen(state, mayChangeStartStop);
    context_.events.HotspotClientsChanged();
}

// The system shares what the Mobile hotspot was made for, which is not always
// the connection chosen.
std::string MobileHotspotBackend::SharedConnection() const {
    return own_.tetheringShared;
}

int MobileHotspotBackend::ReadyRow() const {
    return rowReadyMobileHotspot;
}

// At exit, before the window goes: the system's answer is waited for with the
// window's events going on, which is safe only while the window still lives
// (closes arriving meanwhile are deferred, and carried out by the toolkit once
// this returns). Unless "Keep hotspot active when exit" is ticked, as for the
// hosted network; the destructor's stop then has nothing left to do. Whether
// one runs is the system's word where it gives one (a Stop that failed, or one
// turned on in the system's settings, leaves it on), else the hotspot's state.
void MobileHotspotBackend::StopAtClose() {
    if (own_.stoppedAtExit) return;
    const auto facts = QueryTethering(own_.tetheringConnection);
    const bool running = facts ? RunsOrTurns(facts) : context_.state.state != HotspotState::none;
    if (!context_.around.ExitPlan(running).stopHotspot) return;
    own_.stoppedAtExit = true;
    context_.around.ExitBegins();
    if (context_.runner) context_.runner->HoldLaunches();
    (void)Answer([&] { return StopTethering(own_.tetheringConnection); });
}

}  // namespace wavenest
