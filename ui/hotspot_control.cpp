// Start and Stop from the window, handed to the backend of the way chosen,
// and the one picture of a hotspot that starts, fails to, or stops, whichever
// way ran it.
#include <wx/button.h>

#include "ui/WavenestMain.h"
#include "ui/hosted_network_backend.h"
#include "ui/mobile_hotspot_backend.h"
#include "language/text_rows.h"

void WavenestFrame::OnStartClicked(wxCommandEvent&) {
    StartHotspot();
}

void WavenestFrame::OnStopClicked(wxCommandEvent&) {
    configurationPage->stopButton->Disable();
    StopHotspot();
}

void WavenestFrame::CreateBackends() {
    HotspotEvents& sink = *this;
    hostedNetwork = std::make_unique<HostedNetworkBackend>(*this, sink);
    mobileHotspot = std::make_unique<MobileHotspotBackend>(*this, sink);
}

HotspotBackend& WavenestFrame::Backend() {
    if (hotspot.way == wavenest::HotspotWay::mobileHotspot) return *mobileHotspot;
    return *hostedNetwork;
}

HostedNetworkBackend& WavenestFrame::HostedNetwork() {
    return static_cast<HostedNetworkBackend&>(*hostedNetwork);
}

MobileHotspotBackend& WavenestFrame::MobileHotspot() {
    return static_cast<MobileHotspotBackend&>(*mobileHotspot);
}

// The start-up inspection of the wireless driver and the hosted network,
// which decides the way.
void WavenestFrame::QueueInspection() {
    HostedNetwork().QueueInspection();
}

// Validates the inputs, then starts the hotspot.
// The sharing step can wait for a script while the window's events go on; a
// second click on Start, or a tick, arriving then must not start a second one.
void WavenestFrame::StartHotspot() {
    if (hotspot.starting) return;
    const wavenest::FlagHeld held(hotspot.starting);
    const auto inputs = CheckStartInputs();
    if (!inputs) return;
    Backend().Start(*inputs);
}

void WavenestFrame::StopHotspot() {
    if (!engine) return;  // the window is being destroyed
    Backend().Stop();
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

void WavenestFrame::HotspotStarted() {
    ShowStatus(wavenest::rowHotspotRunning, wavenest::StatusKind::ready);
    ShowHotspotRunning();
}

void WavenestFrame::HotspotStartFailed(int row) {
    configurationPage->UnlockStartInputs();
    ShowStatus(row, wavenest::StatusKind::error);
    hotspot.state = wavenest::HotspotState::none;
}

void WavenestFrame::HotspotStopped() {
    Pause(750);
    ShowStatus(wavenest::rowReadyToActivate, wavenest::StatusKind::ready);
    // Stop goes too: a refresh may have offered it again while the stop ran.
    ShowHotspotStopped();
}

void WavenestFrame::HotspotStopFailed() {
    ShowStatus(wavenest::rowCouldNotStop, wavenest::StatusKind::error);
}
