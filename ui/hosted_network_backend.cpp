// The hosted network's Start, Stop and refresh, and what their sequences'
// results make of the window.
#include "ui/hosted_network_backend.h"

#include <wx/button.h>

#include "hotspot/start_failure.h"
#include "language/text_rows.h"
#include "system/system_operations.h"
#include "ui/WavenestMain.h"
#include "ui/window_text.h"

void HostedNetworkBackend::Start(const wavenest::CheckedHotspotInputs& inputs) {
    frame_.PrepareSharing();
    if (frame_.CloseRequested()) return;  // closed while the sharing script ran

    // Nothing the user could change may move under the running start.
    frame_.configurationPage->LockStartInputs();
    frame_.ShowStatus(wavenest::rowActivatingWifi, wavenest::StatusKind::progress);
    QueueCreateAndStart(inputs);
}

void HostedNetworkBackend::QueueCreateAndStart(const wavenest::CheckedHotspotInputs& inputs) {
    frame_.ShowStatus(wavenest::rowCreatingHotspot, wavenest::StatusKind::progress);
    wavenest::HotspotWindowState& hotspot = frame_.hotspot;
    hotspot.state = wavenest::HotspotState::creating;
    ++hotspot.startStopChanges;
    hotspot.noticedClients.reset();  // the new network's first refresh is not a change

    wavenest::CommandQueue& queue = frame_.engine->mainQueue;
    const wavenest::CommandList sequence = wavenest::CreateAndStartSequence(Handlers());
    if (!wavenest::HasRoom(queue, static_cast<int>(sequence.size()))) {
        // A queue still busy with earlier queries: nothing is touched and
        // nothing runs, as if the creation had failed.
        events_.HotspotStartFailed(wavenest::rowCouldNotCreate);
        return;
    }
    frame_.DeleteWirelessProfiles();
    // The creation: the key goes to the system in memory, never on a command
    // line. A system that cannot take it that way gets no hotspot rather than
    // the key in every process's view.
    const wavenest::HostedNetworkSetupResult setup = setUp(inputs.ssid, inputs.key);
    if (setup.outcome == wavenest::HostedNetworkSetup::unavailable) {
        events_.HotspotStartFailed(wavenest::rowCannotSetKeySafely);
        return;
    }
    if (setup.outcome != wavenest::HostedNetworkSetup::done) {
        OnCreateWifiResult("", "", static_cast<int>(setup.error));
        return;
    }
    frame_.engine->QueueAndLaunch(queue, sequence);
}

void HostedNetworkBackend::Stop() {
    ++frame_.hotspot.startStopChanges;
    frame_.engine->QueueAndLaunch(frame_.engine->mainQueue, wavenest::StopSequence(Handlers()));
}

void HostedNetworkBackend::Refresh() {
    // The status query launches at once: no refresh is under way.
    frame_.hotspot.refreshAskedAtChange = frame_.hotspot.startStopChanges;
    frame_.engine->QueueAndLaunch(frame_.engine->clientsQueue, wavenest::ClientRefreshSequence(Handlers()));
}

// The stop sequence's command, started at once and not waited for: a command
// of the main queue still running (a status query, say) would make the queue
// refuse it, and nothing is left after exit to launch it later.
void HostedNetworkBackend::StopAtExit() {
    if (frame_.engine) frame_.engine->StartUnattended(wavenest::stopCommand);
}

std::string HostedNetworkBackend::SharedConnection() const {
    return frame_.SharedConnection();
}

int HostedNetworkBackend::ReadyRow() const {
    return wavenest::rowReadyToManage;
}

void HostedNetworkBackend::QueueInspection() {
    frame_.ShowStatus(wavenest::rowCheckingWireless, wavenest::StatusKind::kept);  // not redrawn on a change of language
    frame_.engine->QueueAndLaunch(frame_.engine->mainQueue, wavenest::InspectionSequence(Handlers()));
}

wavenest::HostedNetworkHandlers HostedNetworkBackend::Handlers() {
    using Result = wavenest::CommandResult;
    WavenestFrame& frame = frame_;
    wavenest::HostedNetworkHandlers handlers;
    handlers.firstStartFailed = [this](const Result& r) { OnStartWifi1Result(r.output, r.errors, r.exitStatus); };
    handlers.shareAfterFirstStart = [&frame] { frame.ApplySharingAfterStart(); };
    handlers.started = [this](const Result& r) { OnCreateAndStartResult(r.output, r.errors, r.exitStatus); };
    handlers.stopped = [this](const Result& r) { OnStopWifiButtonResult(r.output, r.errors, r.exitStatus); };
    // What the queries read is the window's picture of the hosted network.
    handlers.driversRead = [&frame](const Result& r) { frame.OnWlanInfoResult(r.output, r.errors, r.exitStatus); };
    handlers.statusRead = [&frame](const Result& r) { frame.OnWlanStatusResult(r.output, r.errors, r.exitStatus); };
    handlers.securityRead = [&frame](const Result& r) {
        frame.OnWlanSecurityResult(r.output, r.errors, r.exitStatus);
    };
    handlers.refreshStatusRead = [&frame](const Result& r) {
        frame.OnRefreshStatusResult(r.output, r.errors, r.exitStatus);
    };
    handlers.clientsListed = [&frame](const Result& r) {
        frame.OnLoadClientsResult(r.output, r.errors, r.exitStatus);
    };
    return handlers;
}

// The create-and-start sequence reached its end: the hotspot runs.
void HostedNetworkBackend::OnCreateAndStartResult(const std::string&, const std::string&, int) {
    frame_.Pause(330);
    if (frame_.ShareOnStart() && frame_.SharedConnection().empty())
        frame_.ShowMessageBox(RowText(wavenest::rowSharingNotApplied), RowText(wavenest::rowInformation));
    events_.HotspotStarted();
}

// The system refused to set the hosted network up.
void HostedNetworkBackend::OnCreateWifiResult(const std::string&, const std::string&, int) {
    events_.HotspotStartFailed(wavenest::rowCouldNotCreate);
}

// The stop command ended, whatever it reported: the window is ready again.
// Sharing stays as it is.
void HostedNetworkBackend::OnStopWifiButtonResult(const std::string&, const std::string&, int) {
    events_.HotspotStopped();
}

// The first start failed (its sequence has already paused 1000 ms).
void HostedNetworkBackend::OnStartWifi1Result(const std::string& output, const std::string&, int) {
    events_.HotspotStartFailed(wavenest::rowCouldNotStart);
    if (wavenest::StartFailedForAdapterState(output, wavenest::SystemErrorText(wavenest::errorInvalidState)))
        frame_.ShowMessageBox(RowText(wavenest::rowAdapterNotReady), RowText(wavenest::rowError));
    frame_.Pause(700);
}
