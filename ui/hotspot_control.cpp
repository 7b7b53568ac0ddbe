// Starting and stopping the hosted network from the window, and what the
// window shows when those sequences end or fail.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>

#include "system/system_operations.h"
#include "engine/operation_ids.h"
#include "hotspot/hotspot_commands.h"
#include "hotspot/start_failure.h"
#include "ui/WavenestMain.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

void WavenestFrame::OnStartClicked(wxCommandEvent&) {
    StartHotspot();
}

void WavenestFrame::OnStopClicked(wxCommandEvent&) {
    configurationPage->stopButton->Disable();
    StopHotspot();
}

// Validates the inputs, then creates and starts the hosted network.
// The sharing step can wait for a script while the window's events go on; a
// second click on Start, or a tick, arriving then must not start a second one.
void WavenestFrame::StartHotspot() {
    if (hotspot.starting) return;
    const wavenest::FlagHeld held(hotspot.starting);
    const auto inputs = CheckStartInputs();
    if (!inputs) return;
    if (UsesMobileHotspot()) {
        StartMobileHotspot(*inputs);
        return;
    }
    PrepareSharing();
    if (CloseRequested()) return;  // closed while the sharing script ran

    // Nothing the user could change may move under the running start.
    configurationPage->LockStartInputs();
    ShowStatus(wavenest::rowActivatingWifi, wavenest::StatusKind::progress);
    QueueCreateAndStart(*inputs);
}

// Create, start, (sharing), stop, start again; then status and security.
void WavenestFrame::QueueCreateAndStart(const wavenest::CheckedHotspotInputs& inputs) {
    ShowStatus(wavenest::rowCreatingHotspot, wavenest::StatusKind::progress);
    hotspot.state = wavenest::HotspotState::creating;
    ++hotspot.startStopChanges;
    hotspot.noticedClients.reset();  // the new network's first refresh is not a change

    wavenest::CommandQueue& queue = engine->mainQueue;
    const auto sequence = wavenest::CreateAndStartSequence(inputs.ssid, inputs.key);
    if (!sequence || !wavenest::HasRoom(queue, static_cast<int>(sequence->size()))) {
        // Values no command line can carry intact (the checks let none
        // through) or a queue still busy with earlier queries: nothing is
        // touched and nothing runs, as if the creation had failed.
        ShowStartFailed(wavenest::rowCouldNotCreate);
        return;
    }
    DeleteWirelessProfiles();
    engine->QueueAndLaunch(queue, *sequence);
}

// Queues the stop sequence.
void WavenestFrame::StopHotspot() {
    if (!engine) return;  // the window is being destroyed
    if (UsesMobileHotspot()) {
        StopMobileHotspot();
        return;
    }
    ++hotspot.startStopChanges;
    engine->QueueAndLaunch(engine->mainQueue, wavenest::StopSequence());
}

// The start-up inspection of the wireless driver and the hosted network.
void WavenestFrame::QueueHotspotInfo() {
    ShowStatus(wavenest::rowCheckingWireless, wavenest::StatusKind::kept);  // not redrawn on a change of language
    engine->QueueAndLaunch(engine->mainQueue, wavenest::InspectionSequence());
}

// No hotspot runs (any more): the inputs, the label, and no details to show.
void WavenestFrame::ShowHotspotStopped() {
    configurationPage->UnlockStartInputs();
    hotspot.state = wavenest::HotspotState::none;
    ShowHotspotLabel(wavenest::rowNoHotspotActive);
    configurationPage->detailsButton->Disable();
}

// A hotspot runs: its state, and on the Clients page a count in place of "-"
// and no "no hotspot" notice. The status line is the caller's: a Start says
// so, a status read says so only when it does not already.
void WavenestFrame::ShowHotspotRunning() {
    hotspot.state = wavenest::HotspotState::running;
    clientsPage->ShowHotspotRuns();
}

// A Start that did not get its hotspot running, whichever way it ran: the
// inputs back, no hotspot, and row `row` in red.
void WavenestFrame::ShowStartFailed(int row) {
    configurationPage->UnlockStartInputs();
    ShowStatus(row, wavenest::StatusKind::error);
    hotspot.state = wavenest::HotspotState::none;
}

// The create-and-start sequence reached its end: the hotspot runs.
void WavenestFrame::OnCreateAndStartResult(const std::string&, const std::string&, int) {
    Pause(330);
    if (ShareOnStart() && SharedConnection().empty())
        ShowMessageBox(RowText(wavenest::rowSharingNotApplied), RowText(wavenest::rowInformation));
    ShowStatus(wavenest::rowHotspotRunning, wavenest::StatusKind::ready);
    ShowHotspotRunning();
}

// The create command failed; the status and security queries behind it still run.
void WavenestFrame::OnCreateWifiResult(const std::string&, const std::string&, int) {
    ShowStartFailed(wavenest::rowCouldNotCreate);
}

// The stop command ended, whatever it reported: the window is ready again.
// Sharing stays as it is.
void WavenestFrame::OnStopWifiButtonResult(const std::string&, const std::string&, int) {
    Pause(750);
    ShowStatus(wavenest::rowReadyToActivate, wavenest::StatusKind::ready);
    // Stop goes too: a refresh may have offered it again while the stop ran.
    ShowHotspotStopped();
}

// The first start failed (the engine has already paused 1000 ms).
void WavenestFrame::OnStartWifi1Result(const std::string& output, const std::string&, int) {
    ShowStartFailed(wavenest::rowCouldNotStart);
    if (wavenest::StartFailedForAdapterState(output, wavenest::SystemErrorText(wavenest::errorInvalidState)))
        ShowMessageBox(RowText(wavenest::rowAdapterNotReady), RowText(wavenest::rowError));
    Pause(700);
}
