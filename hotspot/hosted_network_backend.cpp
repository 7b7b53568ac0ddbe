// The hosted network's Start, Stop and refresh, and what their sequences'
// results make of the hotspot.
#include "hotspot/hosted_network_backend.h"

#include "engine/command_runner.h"
#include "hotspot/start_failure.h"
#include "language/text_rows.h"
#include "system/system_operations.h"

namespace wavenest {

void HostedNetworkBackend::Start(const CheckedHotspotInputs& inputs, std::function<void()> done) {
    done_ = std::move(done);
    context_.around.PrepareSharing();
    if (context_.wait.Closing() || !context_.runner) {  // closed while the sharing script ran
        Finish();
        return;
    }

    // Nothing the user could change may move under the running start.
    context_.events.HotspotStarting(rowActivatingWifi);
    QueueCreateAndStart(inputs);
}

void HostedNetworkBackend::QueueCreateAndStart(const CheckedHotspotInputs& inputs) {
    context_.events.HotspotStarting(rowCreatingHotspot);
    HotspotWindowState& hotspot = context_.state;
    hotspot.state = HotspotState::creating;
    ++own_.startStopChanges;
    hotspot.noticedClients.reset();  // the new network's first refresh is not a change

    CommandQueue& queue = context_.runner->MainQueue();
    const CommandList sequence = CreateAndStartSequence(Handlers());
    if (!HasRoom(queue, static_cast<int>(sequence.size()))) {
        // A queue still busy with earlier queries: nothing is touched and
        // nothing runs, as if the creation had failed.
        hotspot.state = HotspotState::none;
        context_.events.HotspotStartFailed(rowCouldNotCreate);
        Finish();
        return;
    }
    context_.around.DeleteWirelessProfiles();
    // The creation: the key goes to the system in memory, never on a command
    // line. A system that cannot take it that way gets no hotspot rather than
    // the key in every process's view.
    const HostedNetworkSetupResult setup = setUp(inputs.ssid, inputs.key);
    if (setup.outcome == HostedNetworkSetup::unavailable) {
        hotspot.state = HotspotState::none;
        context_.events.HotspotStartFailed(rowCannotSetKeySafely);
        Finish();
        return;
    }
    if (setup.outcome != HostedNetworkSetup::done) {
        OnCreateWifiResult("", "", static_cast<int>(setup.error));
        return;
    }
    context_.runner->QueueAndLaunch(queue, sequence);
}

void HostedNetworkBackend::Stop(std::function<void()> done) {
    done_ = std::move(done);
    ++own_.startStopChanges;
    context_.events.HotspotStopping();
    // A queue too full to take it asks nothing of the system: its end would
    // never come, and the clicks behind it would wait for it for ever.
    if (!context_.runner->QueueAndLaunch(context_.runner->MainQueue(), StopSequence(Handlers()))) Finish();
}

void HostedNetworkBackend::Refresh() {
    // The status query launches at once: no refresh is under way.
    own_.refreshAskedAtChange = own_.startStopChanges;
    context_.runner->QueueAndLaunch(context_.runner->ClientsQueue(), ClientRefreshSequence(Handlers()));
}

// The stop sequence's command, started at once and not waited for: a command
// of the main queue still running (a status query, say) would make the queue
// refuse it, and nothing is left after exit to launch it later.
void HostedNetworkBackend::StopAtExit() {
    if (context_.runner) context_.runner->StartUnattended(stopCommand);
}

std::string HostedNetworkBackend::SharedConnection() const {
    return context_.around.SharedConnection();
}

int HostedNetworkBackend::ReadyRow() const {
    return rowReadyToManage;
}

void HostedNetworkBackend::QueueInspection() {
    context_.runner->QueueAndLaunch(context_.runner->MainQueue(), InspectionSequence(Handlers()));
}

HostedNetworkHandlers HostedNetworkBackend::Handlers() {
    HostedNetworkHandlers handlers = readers_;
    handlers.firstStartFailed = [this](const CommandResult& r) {
        OnStartWifi1Result(r.output, r.errors, r.exitStatus);
    };
    handlers.shareAfterFirstStart = [this] { context_.around.ApplySharingAfterStart(); };
    handlers.started = [this](const CommandResult& r) { OnCreateAndStartResult(r.output, r.errors, r.exitStatus); };
    handlers.stopped = [this](const CommandResult& r) { OnStopWifiButtonResult(r.output, r.errors, r.exitStatus); };
    return handlers;
}

void HostedNetworkBackend::Finish() {
    if (auto done = std::exchange(done_, nullptr)) done();
}

// The create-and-start sequence reached its end: the hotspot runs.
void HostedNetworkBackend::OnCreateAndStartResult(const std::string&, const std::string&, int) {
    context_.wait.Pause(330);
    if (context_.around.ShareOnStart() && context_.around.SharedConnection().empty())
        context_.around.Tell(rowSharingNotApplied, rowInformation);
    context_.state.state = HotspotState::running;
    context_.events.HotspotStarted();
    Finish();
}

// The system refused to set the hosted network up.
void HostedNetworkBackend::OnCreateWifiResult(const std::string&, const std::string&, int) {
    context_.state.state = HotspotState::none;
    context_.events.HotspotStartFailed(rowCouldNotCreate);
    Finish();
}

// The stop command ended, whatever it reported: after a pause that lets the
// network go, ready again. Sharing stays as it is.
void HostedNetworkBackend::OnStopWifiButtonResult(const std::string&, const std::string&, int) {
    context_.wait.Pause(750);
    context_.state.state = HotspotState::none;
    context_.events.HotspotStopped();
    Finish();
}

// The first start failed (its sequence has already paused 1000 ms).
void HostedNetworkBackend::OnStartWifi1Result(const std::string& output, const std::string&, int) {
    context_.state.state = HotspotState::none;
    context_.events.HotspotStartFailed(rowCouldNotStart);
    if (StartFailedForAdapterState(output, SystemErrorText(errorInvalidState)))
        context_.around.Tell(rowAdapterNotReady, rowError);
    context_.wait.Pause(700);
    Finish();
}

}  // namespace wavenest
