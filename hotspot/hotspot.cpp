#include "hotspot/hotspot.h"

#include <algorithm>
#include <memory>

#include "engine/command_runner.h"
#include "hotspot/driver_report.h"
#include "hotspot/input_validation.h"
#include "hotspot/mobile_hotspot_view.h"
#include "hotspot/system_facts.h"
#include "system/system_operations.h"

namespace wavenest {

Hotspot::Hotspot(CommandRunner* runner, HotspotWait& wait, HotspotSurroundings& around)
    : context_{state_, runner, wait, around, *this},
      hostedNetwork_(context_, [this](const CommandResult& r) { OnWlanInfoResult(r.output, r.errors, r.exitStatus); }),
      mobileHotspot_(context_, [this](bool runs) { ChooseWay(runs); }) {}

void Hotspot::AddListener(HotspotListener& listener) {
    listeners_.push_back(&listener);
}

void Hotspot::RemoveListener(HotspotListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

HotspotBackend& Hotspot::Backend() {
    if (state_.way == HotspotWay::mobileHotspot) return mobileHotspot_;
    return hostedNetwork_;
}

// The one place that sets the way, from what runs and the start-up verdict.
void Hotspot::ChooseWay(bool mobileHotspotRuns) {
    const HotspotWay way = wavenest::ChooseWay({mobileHotspotRuns, state_.verdictWay});
    if (way == state_.way) return;
    state_.way = way;
    HotspotWayChanged();
}

// The hosted network's exit stop asks the system nothing (it is started and
// left): a network counts as running unless nothing since the last sign of
// one can have left it on. The Mobile hotspot's stop at the close has the
// system's word.
bool Hotspot::MayRun() const {
    if (state_.state != HotspotState::none || work_.Busy()) return true;
    return state_.way == HotspotWay::hostedNetwork && hostedNetwork_.MayRun();
}

void Hotspot::OnWlanInfoResult(const std::string& output, const std::string&, int) {
    HostedNetworkWayState& hosted = hostedNetwork_.Own();
    const DriverCheck driverCheck =
        CheckDriverOutput(output, hosted.mayStartWirelessService, IsElevated(), SystemFacts());
    std::optional<TetheringFacts> mobileHotspot;
    bool asked = false;
    const HotspotVerdict verdict = VerdictWithMobileHotspot(driverCheck, [&]() -> std::optional<TetheringCapability> {
        mobileHotspot = mobileHotspot_.Ask();
        asked = true;
        if (!mobileHotspot) return std::nullopt;
        return mobileHotspot->capability;
    });
    // A Mobile hotspot kept on at the last exit runs whatever the driver says:
    // asked wherever it can be, so that it shows and can be stopped.
    if (!asked) mobileHotspot = mobileHotspot_.Ask();
    const DriverCheck& check = verdict.check;
    state_.verdictWay = verdict.way;
    ChooseWay(false);
    state_.unavailableReasonRow = verdict.reasonRow;
    state_.verdictStatusRow = check.statusRow;
    state_.verdictStatusKind = check.statusKind;
    state_.verdictReady = verdict.Ready();
    if (check.verdict == DriverVerdict::startService) hosted.mayStartWirelessService = false;
    if (check.recordOutput) hosted.lastDriversOutput = output;
    if (check.replaceQueueWith && context_.runner) {
        // The status and security queries still waiting go; the engine
        // launches the new head once this result has been handled.
        CommandQueue& queue = context_.runner->MainQueue();
        ResetQueue(queue);
        for (auto& command : check.replaceQueueWith(hostedNetwork_.Handlers())) Enqueue(queue, std::move(command));
    }
    // The Mobile hotspot's own choices show where it is the way.
    if (mobileHotspot && verdict.way == HotspotWay::mobileHotspot) MobileHotspotFactsSeen(*mobileHotspot);
    HotspotVerdictGiven();
    if (!verdict.Ready()) return;
    // A Mobile hotspot kept active at the last exit runs on: Stop, the refresh
    // and the exit reach it, until it stops.
    if (mobileHotspot && mobileHotspot->state == TetheringState::on) {
        ChooseWay(true);
        mobileHotspot_.ApplyFacts(*mobileHotspot, true);  // the hotspot's state: running
    }
}

// Start and Stop take their turns: a click while the other (or the same)
// waits for the system runs after it, never inside its wait.
void Hotspot::Start() {
    if (work_.Ask(HotspotAsk::start)) Run(HotspotAsk::start);
}

void Hotspot::Stop() {
    if (!context_.runner) return;  // the program is letting go of its queues
    if (work_.Ask(HotspotAsk::stop)) Run(HotspotAsk::stop);
}

// The inputs are checked as they are when the turn comes.
void Hotspot::Run(HotspotAsk ask) {
    std::weak_ptr<char> alive = alive_;
    const auto done = [this, alive] {
        if (!alive.expired()) WorkEnded();
    };
    if (ask == HotspotAsk::stop) {
        Backend().Stop(done);
        return;
    }
    const auto inputs = context_.around.CheckStartInputs();
    if (!inputs) {
        WorkEnded();
        return;
    }
    Backend().Start(*inputs, done);
}

// The next turn runs from the event loop, so that it is never inside the
// wait of the work that ended.
void Hotspot::WorkEnded() {
    RunLater(work_.Ended());
}

void Hotspot::ReleaseClicks() {
    RunLater(work_.Release());
}

void Hotspot::RunLater(std::optional<HotspotAsk> next) {
    if (!next || context_.wait.Closing()) return;
    std::weak_ptr<char> alive = alive_;
    context_.wait.Later([this, alive, ask = *next] {
        if (alive.expired() || context_.wait.Closing() || !context_.runner) return;
        Run(ask);
    });
}

void Hotspot::Tell(const std::function<void(HotspotListener&)>& announce) {
    // A copy: a view may leave while it hears.
    const std::vector<HotspotListener*> listeners = listeners_;
    for (HotspotListener* listener : listeners) announce(*listener);
}

void Hotspot::HotspotStarting(int row) {
    Tell([row](HotspotListener& l) { l.HotspotStarting(row); });
}
void Hotspot::HotspotStarted() {
    Tell([](HotspotListener& l) { l.HotspotStarted(); });
}
void Hotspot::HotspotStartFailed(int row) {
    Tell([row](HotspotListener& l) { l.HotspotStartFailed(row); });
}
void Hotspot::HotspotStartRefused() {
    Tell([](HotspotListener& l) { l.HotspotStartRefused(); });
}
void Hotspot::HotspotStopping() {
    Tell([](HotspotListener& l) { l.HotspotStopping(); });
}
void Hotspot::HotspotStopped() {
    Tell([](HotspotListener& l) { l.HotspotStopped(); });
}
void Hotspot::HotspotStopFailed() {
    Tell([](HotspotListener& l) { l.HotspotStopFailed(); });
}
void Hotspot::HotspotSeen(HostedNetworkState state, bool mayChangeStartStop) {
    Tell([=](HotspotListener& l) { l.HotspotSeen(state, mayChangeStartStop); });
}
void Hotspot::HotspotRunsOn() {
    Tell([](HotspotListener& l) { l.HotspotRunsOn(); });
}
void Hotspot::HotspotClientsChanged() {
    Tell([](HotspotListener& l) { l.HotspotClientsChanged(); });
}
void Hotspot::HotspotWayChanged() {
    Tell([](HotspotListener& l) { l.HotspotWayChanged(); });
}
void Hotspot::HotspotVerdictGiven() {
    Tell([](HotspotListener& l) { l.HotspotVerdictGiven(); });
}
void Hotspot::HotspotKeyRead() {
    Tell([](HotspotListener& l) { l.HotspotKeyRead(); });
}
void Hotspot::HotspotClientsUnread() {
    Tell([](HotspotListener& l) { l.HotspotClientsUnread(); });
}
void Hotspot::MobileHotspotFactsSeen(const TetheringFacts& facts) {
    Tell([&facts](HotspotListener& l) { l.MobileHotspotFactsSeen(facts); });
}

}  // namespace wavenest
