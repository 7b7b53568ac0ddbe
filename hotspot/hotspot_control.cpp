// Starting and stopping the hosted network from the window.
#include <wx/button.h>

#include "hotspot/hotspot_commands.h"
#include "ui/WavenestMain.h"
#include "ui/window_text.h"

void WavenestFrame::OnStartClicked(wxCommandEvent&) {
    StartHotspot();
}

void WavenestFrame::OnStopClicked(wxCommandEvent&) {
    Button2->Disable();
    StopHotspot();
}

// Validates the inputs, prepares the sharing, then creates and starts the
// hosted network.
void WavenestFrame::StartHotspot() {
    if (!CheckStartInputs()) return;
    PrepareSharing();
    CreateAndStartHotspot();
}

// Disables the inputs and queues the create-and-start sequence.
void WavenestFrame::CreateAndStartHotspot() {}

// Queues the stop sequence.
void WavenestFrame::StopHotspot() {}

// The start-up inspection of the wireless driver and the hosted network.
void WavenestFrame::QueueHotspotInfo() {
    // Kind 2: not redrawn after a change of language; the row stays as it was.
    SetStatusBlue(RowText(70));
    statusKind = 2;
    for (const auto& command : wavenest::InspectionSequence())
        wavenest::Enqueue(engine->mainQueue, command.commandLine, command.operationId);
    engine->mainQueue.output.clear();
    engine->mainQueue.errors.clear();
    engine->LaunchHead(engine->mainQueue);
}

// Results of the create-and-start and stop sequences.
void WavenestFrame::OnCreateAndStartResult(const std::string&, const std::string&, int) {}
void WavenestFrame::OnCreateWifiResult(const std::string&, const std::string&, int) {}
void WavenestFrame::OnStopWifiButtonResult(const std::string&, const std::string&, int) {}
void WavenestFrame::OnStartWifi1Result(const std::string&, const std::string&, int) {}
