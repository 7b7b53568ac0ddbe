#pragma once
// The tests' one way into the main window's private data: its controls, the
// named states it owns and the hooks a test puts a recorder or a clock in,
// each by reference.
#include <functional>

#include <wx/string.h>
#include <wx/timer.h>

#include "ui/WavenestMain.h"
#include "hotspot/hosted_network_backend.h"
#include "hotspot/hotspot.h"

struct WavenestFrameProbe {
    WavenestFrame& frame;

    MainWindowControls& ui() const { return frame; }
    wavenest::HotspotWindowState& hotspot() const { return frame.hotspotOwner.State(); }
    const wavenest::HotspotWorkOrder& hotspotWork() const { return frame.hotspotOwner.Work(); }
    // The one owner of the hotspot, which a test listens to as a view does.
    wavenest::Hotspot& hotspotOwner() const { return frame.hotspotOwner; }
    // The start-up inspection as the first showing queues it.
    void QueueInspection() const { frame.QueueInspection(); }
    wavenest::NetworkWindowState& network() const { return frame.network; }
    wavenest::StatusLineState& statusLine() const { return frame.statusLine; }
    wavenest::TickState& tick() const { return frame.tick; }
    wavenest::UpdateOffer& updateOffer() const { return frame.updateOffer; }
    wavenest::SettingsFlags& settings() const { return frame.settings; }
    bool& passwordVisible() const { return frame.passwordVisible; }
    wavenest::WorkingFiles& files() const { return frame.files; }
    wavenest::CommandEngine& engine() const { return *frame.engine; }
    std::function<void(const wxString&, const wxString&)>& messageBox() const { return frame.messageBox; }
    std::function<void(const wxString&, const wxString&)>& showNotice() const { return frame.showNotice; }
    std::optional<wavenest::MakerTable>& makers() const { return frame.makers; }
    wxTimer& secondTimer() const { return frame.secondTimer; }
    wxTimer& idleWakeTimer() const { return frame.idleWakeTimer; }

    // The exit's step that waits for the system, as the close runs it.
    void StopMobileHotspotAtExit() const { frame.Backend().StopAtClose(); }
    // The hosted network's way, whose sequences' results the tests deliver.
    wavenest::HostedNetworkBackend& hostedNetwork() const { return frame.hotspotOwner.HostedNetwork(); }
    // A text of the test's own on the status line, nothing recorded.
    void PaintStatus(const wxString& text, wavenest::StatusKind kind) const { frame.PaintStatus(text, kind); }
};

inline WavenestFrameProbe Probe(WavenestFrame* frame) {
    return {*frame};
}
inline MainWindowControls& Ui(WavenestFrame* frame) {
    return Probe(frame).ui();
}
