// The hosted network's Start, Stop and refresh, and what their sequences'
// results make of the hotspot.
#include "hotspot/hosted_network_backend.h"

#include "app/leading_number.h"
#include "engine/command_runner.h"
#include "hotspot/start_failure.h"
#include "hotspot/start_stop_state.h"
#include "hotspot/system_facts.h"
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
    own_.mayRun = true;  // from here the system may start it, whatever answers come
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
    HostedNetworkHandlers handlers;
    handlers.driversRead = driversRead_;
    handlers.statusRead = [this](const CommandResult& r) { OnWlanStatusResult(r.output, r.errors, r.exitStatus); };
    handlers.securityRead = [this](const CommandResult& r) { OnWlanSecurityResult(r.output, r.errors, r.exitStatus); };
    handlers.refreshStatusRead = [this](const CommandResult& r) {
        OnRefreshStatusResult(r.output, r.errors, r.exitStatus);
    };
    handlers.clientsListed = [this](const CommandResult& r) { OnLoadClientsResult(r.output, r.errors, r.exitStatus); };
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
void HostedNetworkBackend::OnStopWifiButtonResult(const std::string&, const std::string& errors, int exitStatus) {
    if (!CommandFailed(errors, exitStatus)) own_.mayRun = false;
    context_.wait.Pause(750);
    context_.state.state = HotspotState::none;
    context_.events.HotspotStopped();
    Finish();
}

// The first start failed (its sequence has already paused 1000 ms).
void HostedNetworkBackend::OnStartWifi1Result(const std::string& output, const std::string&, int) {
    // Starting a network that runs succeeds: none runs.
    own_.mayRun = false;
    context_.state.state = HotspotState::none;
    context_.events.HotspotStartFailed(rowCouldNotStart);
    if (StartFailedForAdapterState(output, SystemErrorText(errorInvalidState)))
        context_.around.Tell(rowAdapterNotReady, rowError);
    context_.wait.Pause(700);
    Finish();
}

// The status of the main queue (start-up, Start). netsh prints its refusals
// on standard output and exits 1: such an answer changes nothing.
void HostedNetworkBackend::OnWlanStatusResult(const std::string& output, const std::string& errors, int exitStatus) {
    if (CommandFailed(errors, exitStatus)) return;
    if (!InUse()) {
        // The hosted network, asked before the verdict, says nothing of the
        // way that runs the hotspot.
        context_.wait.Pause(1000);
        return;
    }
    HotspotWindowState& hotspot = context_.state;
    const auto state = ReadHostedNetworkStatus(output, hotspot.status, hotspot.clientTable, SystemFacts());
    Seen(state, context_.runner && MainStatusMaySetStartStop(context_.runner->MainQueue()));
    context_.wait.Pause(1000);
}

// The client refresh's status: the same values and client addresses, but the
// started or stopped state only when no Start or Stop is under way, nor the
// end of one of their commands (a Stop's pauses come after its END entry went).
// An answer asked for before the last Start or Stop began tells of the time
// before it, and is dropped whole.
void HostedNetworkBackend::OnRefreshStatusResult(const std::string& output, const std::string& errors,
                                                 int exitStatus) {
    if (CommandFailed(errors, exitStatus) || !InUse()) return;
    if (own_.refreshAskedAtChange != own_.startStopChanges) return;
    HotspotWindowState& hotspot = context_.state;
    const auto state = ReadHostedNetworkStatus(output, hotspot.status, hotspot.clientTable, SystemFacts());
    const bool mayChange = context_.runner && RefreshMaySetStartStop(hotspot.state, context_.runner->MainQueue()) &&
                           !context_.runner->HandlingEnd(context_.runner->MainQueue());
    Seen(state, mayChange);
    context_.wait.Pause(1000);
}

void HostedNetworkBackend::Seen(HostedNetworkState state, bool mayChangeStartStop) {
    if (mayChangeStartStop && state == HostedNetworkState::started) {
        context_.state.state = HotspotState::running;
        own_.mayRun = true;
    } else if (mayChangeStartStop && state == HostedNetworkState::stopped) {
        context_.state.state = HotspotState::none;
        own_.mayRun = false;
    }
    context_.events.HotspotSeen(state, mayChangeStartStop);
}

// The security settings: the key.
void HostedNetworkBackend::OnWlanSecurityResult(const std::string& output, const std::string& errors, int) {
    if (!errors.empty() || !InUse()) return;
    ReadSecurityKeys(output, context_.state.status, SystemFacts());
    context_.events.HotspotKeyRead();
}

// The ARP table's answer for the client list. Only an error text together
// with a non-zero exit status is a failure: the filters exit 1 when they find
// nothing, which is an empty table, not an error.
void HostedNetworkBackend::OnLoadClientsResult(const std::string& output, const std::string& errors, int exitStatus) {
    if (!InUse()) return;  // asked before the verdict, of another way
    if (!errors.empty() && exitStatus != 0) {
        context_.events.HotspotClientsUnread();
        return;
    }
    HotspotWindowState& hotspot = context_.state;
    if (hotspot.state == HotspotState::running && LeadingNumber(hotspot.status.clientCount) > 0)
        MergeClientAddresses(output, hotspot.clientTable, SystemFacts());
    context_.events.HotspotClientsChanged();
}

}  // namespace wavenest
