// Start and Stop from the window, handed to the hotspot, and the one picture
// of a hotspot that starts, fails to, or stops, whichever way ran it: the
// window renders the hotspot's state when the hotspot tells it.
#include <wx/button.h>

#include "ui/WavenestMain.h"
#include "ui/mobile_hotspot_options.h"
#include "ui/settings_page.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

void WavenestFrame::OnStartClicked(wxCommandEvent&) {
    StartHotspot();
}

void WavenestFrame::OnStopClicked(wxCommandEvent&) {
    configurationPage->stopButton->Disable();
    StopHotspot();
}

// The start-up inspection of the wireless driver and the hosted network,
// which decides the way.
void WavenestFrame::QueueInspection() {
    ShowStatus(wavenest::rowCheckingWireless, wavenest::StatusKind::kept);  // not redrawn on a change of language
    hotspotOwner.HostedNetwork().QueueInspection();
}

// A click while another Start or Stop waits for the system runs after it.
void WavenestFrame::StartHotspot() {
    hotspotOwner.Start();
}

void WavenestFrame::StopHotspot() {
    if (!engine) return;  // the window is being destroyed
    hotspotOwner.Stop();
}

// No hotspot runs (any more): the inputs, the label, and no details to show.
void WavenestFrame::ShowHotspotStopped() {
    configurationPage->UnlockStartInputs();
    ShowHotspotLabel(wavenest::rowNoHotspotActive);
    configurationPage->detailsButton->Disable();
}

// A hotspot runs: on the Clients page a count in place of "-" and no "no
// hotspot" notice. The status line is the caller's: a Start says so, a status
// read says so only when it does not already.
void WavenestFrame::ShowHotspotRunning() {
    clientsPage->ShowHotspotRuns();
}

// ---- What the hotspot announces ----

// Nothing the user could change may move under the running start.
// The new network's first refresh is no change to notice.
void WavenestFrame::HotspotStarting(int row) {
    noticedClients.reset();
    configurationPage->LockStartInputs();
    ShowStatus(row, wavenest::StatusKind::progress);
}

void WavenestFrame::HotspotStarted() {
    ShowStatus(wavenest::rowHotspotRunning, wavenest::StatusKind::ready);
    ShowHotspotRunning();
}

void WavenestFrame::HotspotStartFailed(int row) {
    configurationPage->UnlockStartInputs();
    ShowStatus(row, wavenest::StatusKind::error);
}

void WavenestFrame::HotspotStartRefused() {
    ShowStatus(Backend().ReadyRow(), wavenest::StatusKind::ready);
}

void WavenestFrame::HotspotStopping() {
    configurationPage->stopButton->Disable();
}

void WavenestFrame::HotspotStopped() {
    ShowStatus(wavenest::rowReadyToActivate, wavenest::StatusKind::ready);
    // Stop goes too: a refresh may have offered it again while the stop ran.
    ShowHotspotStopped();
}

void WavenestFrame::HotspotStopFailed() {
    ShowStatus(wavenest::rowCouldNotStop, wavenest::StatusKind::error);
}

void WavenestFrame::HotspotSeen(wavenest::HostedNetworkState state, bool mayChangeStartStop) {
    if (mayChangeStartStop) ApplyHostedNetworkState(state);
}

void WavenestFrame::HotspotRunsOn() {
    configurationPage->LockStartInputs();
    configurationPage->stopButton->Enable();
}

void WavenestFrame::HotspotClientsChanged() {
    if (hotspot.state == wavenest::HotspotState::running)
        ShowConnectedClients();
    else
        ShowNoClients();
}

// What shows the way (the ready row) is drawn by the next change it brings.
void WavenestFrame::HotspotWayChanged() {}

// Its settings are offered where it is the way chosen, not for one kept on
// beside the hosted network.
void WavenestFrame::MobileHotspotFactsSeen(const wavenest::TetheringFacts& facts) {
    if (hotspot.verdictWay == wavenest::HotspotWay::mobileHotspot) settingsPage->mobileHotspotOptions->ShowFacts(facts);
}

// ---- The waits and the steps around a Start ----

void WavenestFrame::During(const std::function<void()>& step) {
    const WaitScope waiting(*this);
    step();
}

void WavenestFrame::Later(std::function<void()> work) {
    CallAfter(std::move(work));
}

void WavenestFrame::Tell(int textRow, int captionRow) {
    ShowMessageBox(RowText(textRow), RowText(captionRow));
}

// The band and security chosen on the Settings page.
wavenest::TetheringAccessPoint WavenestFrame::MobileHotspotAccessPoint(
    const wavenest::CheckedHotspotInputs& inputs) const {
    return settingsPage->mobileHotspotOptions->AccessPoint(inputs.ssid, inputs.key);
}

// Greyed out: the close was taken, and no click can start more.
void WavenestFrame::ExitBegins() {
    Disable();
}
