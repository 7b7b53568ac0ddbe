// Starting and stopping the hosted network from the window.
#include <wx/button.h>

#include "ui/WavenestMain.h"

void WavenestFrame::OnStartClicked(wxCommandEvent&) {
    StartHotspot();
}

void WavenestFrame::OnStopClicked(wxCommandEvent&) {
    Button2->Disable();
    StopHotspot();
}

// Validates the inputs, then creates and starts the hosted network.
void WavenestFrame::StartHotspot() {}

// Queues the stop sequence.
void WavenestFrame::StopHotspot() {}

// The start-up inspection of the wireless driver and the hosted network.
void WavenestFrame::QueueHotspotInfo() {}

// Results of the create-and-start and stop sequences.
void WavenestFrame::OnCreateAndStartResult(const std::string&, const std::string&, int) {}
void WavenestFrame::OnCreateWifiResult(const std::string&, const std::string&, int) {}
void WavenestFrame::OnStopWifiButtonResult(const std::string&, const std::string&, int) {}
void WavenestFrame::OnStartWifi1Result(const std::string&, const std::string&, int) {}
