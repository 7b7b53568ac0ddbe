// What the window shows after the driver, status and security queries. The
// parsers and the driver verdict are core code; this applies them.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "system/system_operations.h"
#include "hotspot/driver_report.h"
#include "hotspot/mobile_hotspot_view.h"
#include "hotspot/system_facts.h"
#include "hotspot/start_stop_state.h"
#include "ui/WavenestMain.h"
#include "ui/details_window.h"
#include "hotspot/tethering_choices.h"
#include "ui/mobile_hotspot_options.h"
#include "ui/settings_page.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

// The driver report: the start-up verdict in the status line.
void WavenestFrame::OnWlanInfoResult(const std::string& output, const std::string&, int) {
    const wavenest::DriverCheck driverCheck = wavenest::CheckDriverOutput(
        output, HostedNetwork().Own().mayStartWirelessService, wavenest::IsElevated(), wavenest::SystemFacts());
    std::optional<wavenest::TetheringFacts> mobileHotspot;
    bool asked = false;
    const wavenest::HotspotVerdict verdict =
        wavenest::VerdictWithMobileHotspot(driverCheck, [&]() -> std::optional<wavenest::TetheringCapability> {
            mobileHotspot = MobileHotspot().Ask();
            asked = true;
            if (!mobileHotspot) return std::nullopt;
            return mobileHotspot->capability;
        });
    // A Mobile hotspot kept on at the last exit runs whatever the driver says:
    // asked wherever it can be, so that it shows and can be stopped.
    if (!asked) mobileHotspot = MobileHotspot().Ask();
    const wavenest::DriverCheck& check = verdict.check;
    hotspot.verdictWay = verdict.way;
    ChooseHotspotWay(false);
    hotspot.unavailableReasonRow = verdict.reasonRow;
    if (mobileHotspot && verdict.way == wavenest::HotspotWay::mobileHotspot)
        settingsPage->mobileHotspotOptions->ShowFacts(*mobileHotspot);
    ShowStatus(check.statusRow, check.statusKind);
    ShowHotspotLabel(statusLine.hotspotLabelRow);
    if (check.verdict == wavenest::DriverVerdict::startService) HostedNetwork().Own().mayStartWirelessService = false;
    if (check.recordOutput) HostedNetwork().Own().lastDriversOutput = output;
    if (check.replaceQueueWith) {
        // The status and security queries still waiting go; the engine
        // launches the new head once this result has been handled.
        wavenest::ResetQueue(engine->mainQueue);
        for (auto& command : check.replaceQueueWith(HostedNetwork().Handlers()))
            wavenest::Enqueue(engine->mainQueue, std::move(command));
    }
    if (!verdict.Ready()) return;
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{configurationPage->networkNameLabel, configurationPage->passwordLabel,
                                          configurationPage->sharedConnectionLabel, clientsPage->clientCountLabel,
                                          settingsPage->resetWifiButton, clientsPage->grid})
        control->Enable();
    // "Start saved Wi-Fi with program" is offered here only with "Remember" ticked.
    const bool autoStartOffered = configurationPage->startWithProgramBox->IsThisEnabled();
    configurationPage->UnlockStartInputs();
    configurationPage->startWithProgramBox->Enable(autoStartOffered || configurationPage->rememberBox->GetValue());
    // A Mobile hotspot kept active at the last exit runs on: Stop, the refresh
    // and the exit reach it, until it stops.
    if (mobileHotspot && mobileHotspot->state == wavenest::TetheringState::on) {
        ChooseHotspotWay(true);
        MobileHotspot().ApplyFacts(*mobileHotspot, true);  // the hotspot's state: running
    }
}

// The hosted network's status: the hotspot label, Stop and Details, the
// clients' MAC addresses. The main queue's (start-up, Start). netsh prints its
// refusals on standard output and exits 1: such an answer changes nothing.
void WavenestFrame::OnWlanStatusResult(const std::string& output, const std::string& errors, int exitStatus) {
    if (wavenest::CommandFailed(errors, exitStatus)) return;
    if (!Backend().ReadsHostedNetworkStatus()) {
        // The hosted network, asked before the verdict, says nothing of the
        // way that runs the hotspot.
        Pause(1000);
        return;
    }
    const auto state =
        wavenest::ReadHostedNetworkStatus(output, hotspot.status, hotspot.clientTable, wavenest::SystemFacts());
    if (wavenest::MainStatusMaySetStartStop(engine->mainQueue)) ApplyHostedNetworkState(state);
    Pause(1000);
}

// The client refresh's status: the same values and client addresses, but the
// started or stopped picture only when no Start or Stop is under way, nor the
// end of one of their commands (a Stop's pauses come after its END entry went).
// An answer asked for before the last Start or Stop began tells of the time
// before it, and is dropped whole.
void WavenestFrame::OnRefreshStatusResult(const std::string& output, const std::string& errors, int exitStatus) {
    if (wavenest::CommandFailed(errors, exitStatus) || !Backend().ReadsHostedNetworkStatus()) return;
    if (HostedNetwork().Own().refreshAskedAtChange != HostedNetwork().Own().startStopChanges) return;
    const auto state =
        wavenest::ReadHostedNetworkStatus(output, hotspot.status, hotspot.clientTable, wavenest::SystemFacts());
    if (wavenest::RefreshMaySetStartStop(hotspot.state, engine->mainQueue) && !engine->HandlingEnd(engine->mainQueue))
        ApplyHostedNetworkState(state);
    Pause(1000);
}

void WavenestFrame::ApplyHostedNetworkState(wavenest::HostedNetworkState state) {
    if (state == wavenest::HostedNetworkState::started) {
        ShowHotspotRunning();
        if (statusLine.row != wavenest::rowHotspotRunning)
            ShowStatus(wavenest::rowHotspotRunning, wavenest::StatusKind::ready);
        if (wavenest::StopMayBeOffered(hotspot.state, engine->mainQueue)) configurationPage->stopButton->Enable();
        ShowHotspotLabel(wavenest::rowIsActive);
        configurationPage->detailsButton->Enable();
    } else if (state == wavenest::HostedNetworkState::stopped) {
        ShowHotspotStopped();
    }
}

// The hotspot label: the network name followed by " is active" while the name
// is known to be active, otherwise row `row` alone. The name is the
// user's and is shown as typed: an "&" in it is no mnemonic.
void WavenestFrame::ShowHotspotLabel(int row) {
    statusLine.hotspotLabelRow = row;
    // A reason why the Mobile hotspot cannot run says what to do when pointed at.
    const auto advice = row == wavenest::rowNoHotspotActive ? wavenest::ReasonAdviceRow(hotspot.unavailableReasonRow)
                                                            : std::nullopt;
    if (advice)
        configurationPage->hotspotLabel->SetToolTip(RowText(*advice));
    else
        configurationPage->hotspotLabel->UnsetToolTip();
    if (row == wavenest::rowIsActive && hotspot.status.ssidActive)
        configurationPage->hotspotLabel->SetLabelText(wxString::FromUTF8(hotspot.status.ssid) +
                                                      RowText(wavenest::rowIsActive));
    else if (row == wavenest::rowNoHotspotActive && hotspot.unavailableReasonRow >= 0)
        configurationPage->hotspotLabel->SetLabelText(RowText(hotspot.unavailableReasonRow));
    else
        configurationPage->hotspotLabel->SetLabelText(RowText(row));
}

// The security settings: the key, and Stop once a hotspot runs.
void WavenestFrame::OnWlanSecurityResult(const std::string& output, const std::string& errors, int) {
    if (!errors.empty() || !Backend().ReadsHostedNetworkStatus()) return;
    wavenest::ReadSecurityKeys(output, hotspot.status, wavenest::SystemFacts());
    // Details opened on the status answer, before this one, fill in now.
    if (DetailsWindow* details = OpenDetailsWindow()) FillDetails(*details);
    if (wavenest::StopMayBeOffered(hotspot.state, engine->mainQueue)) configurationPage->stopButton->Enable();
}
