// What the window shows when the hotspot tells it of the driver verdict, the
// status and the security answers, rendered from the hotspot's state.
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

// The start-up verdict: the status line, and the inputs where it is ready.
void WavenestFrame::HotspotVerdictGiven() {
    ShowStatus(hotspot.verdictStatusRow, hotspot.verdictStatusKind);
    ShowHotspotLabel(statusLine.hotspotLabelRow);
    if (!hotspot.verdictReady) return;
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{configurationPage->networkNameLabel, configurationPage->passwordLabel,
                                          configurationPage->sharedConnectionLabel, clientsPage->clientCountLabel,
                                          settingsPage->resetWifiButton, clientsPage->grid})
        control->Enable();
    // "Start saved Wi-Fi with program" is offered here only with "Remember" ticked.
    const bool autoStartOffered = configurationPage->startWithProgramBox->IsThisEnabled();
    configurationPage->UnlockStartInputs();
    configurationPage->startWithProgramBox->Enable(autoStartOffered || configurationPage->rememberBox->GetValue());
}

// What the hotspot's status says: the hotspot label, Stop and Details.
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
void WavenestFrame::HotspotKeyRead() {
    // Details opened on the status answer, before this one, fill in now.
    if (DetailsWindow* details = OpenDetailsWindow()) FillDetails(*details);
    if (wavenest::StopMayBeOffered(hotspot.state, engine->mainQueue)) configurationPage->stopButton->Enable();
}
