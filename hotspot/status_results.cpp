// What the window shows after the driver, status and security queries. The
// parsers and the driver verdict are core code; this applies them.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/system_operations.h"
#include "hotspot/driver_report.h"
#include "hotspot/system_facts.h"
#include "ui/WavenestMain.h"
#include "ui/window_text.h"

// The driver report: the start-up verdict in the status line.
void WavenestFrame::OnWlanInfoResult(const std::string& output, const std::string&, int) {
    const wavenest::DriverCheck check =
        wavenest::CheckDriverOutput(output, mayStartWirelessService, wavenest::IsElevated(), wavenest::SystemFacts());
    ShowStatus(check.statusRow, check.statusKind);
    if (check.verdict == wavenest::DriverVerdict::startService) mayStartWirelessService = false;
    if (check.recordOutput) lastDriversOutput = output;
    if (check.replaceQueue) {
        // The status and security queries still waiting go; the engine
        // launches the new head once this result has been handled.
        wavenest::ResetQueue(engine->mainQueue);
        for (const auto& command : check.commands)
            wavenest::Enqueue(engine->mainQueue, command.commandLine, command.operationId);
    }
    if (check.verdict != wavenest::DriverVerdict::ready) return;
    for (wxWindow* control : std::initializer_list<wxWindow*>{StaticText1, StaticText2, StaticText3, StaticText6,
                                                              TextCtrl1, TextCtrl2, Choice1, CheckBox1, Button1})
        control->Enable();
    Button2->Disable();
    for (wxWindow* control : std::initializer_list<wxWindow*>{Button5, BitmapButton1, Grid1}) control->Enable();
    if (CheckBox1->GetValue()) CheckBox2->Enable();
}

// The hosted network's status: the hotspot label, Stop and Details, the
// clients' MAC addresses. From both queues (start-up, start, client refresh).
void WavenestFrame::OnWlanStatusResult(const std::string& output, const std::string& errors, int) {
    if (!errors.empty()) return;
    ApplyHostedNetworkState(
        wavenest::ReadHostedNetworkStatus(output, hotspotStatus, clientTable, wavenest::SystemFacts()));
    Pause(1000);
}

void WavenestFrame::ApplyHostedNetworkState(wavenest::HostedNetworkState state) {
    if (state == wavenest::HostedNetworkState::started) {
        hotspotState = 1;
        if (StaticText7->GetLabel() == "-") StaticText7->SetLabel("0");
        if (!StaticText13->GetLabel().empty()) StaticText13->SetLabel(wxEmptyString);
        if (statusRow != 56) ShowStatus(56, 1);
        Button2->Enable();
        StaticText12->SetLabel(wxString::FromUTF8(hotspotStatus.ssid) + RowText(73));
        hotspotLabelRow = 73;
        Button3->Enable();
    } else if (state == wavenest::HostedNetworkState::stopped) {
        for (wxWindow* control : std::initializer_list<wxWindow*>{TextCtrl1, TextCtrl2, Choice1, CheckBox1, CheckBox2})
            control->Enable();
        Button2->Disable();
        BitmapButton1->Enable();
        hotspotState = -1;
        Button1->Enable();
        StaticText12->SetLabel(RowText(72));
        hotspotLabelRow = 72;
        Button3->Disable();
    }
}

// The security settings: the key, and Stop once a hotspot runs.
void WavenestFrame::OnWlanSecurityResult(const std::string& output, const std::string& errors, int) {
    if (!errors.empty()) return;
    wavenest::ReadSecurityKeys(output, hotspotStatus, wavenest::SystemFacts());
    if (hotspotState == 1) Button2->Enable();
}
