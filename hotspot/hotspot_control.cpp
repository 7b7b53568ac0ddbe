// Starting and stopping the hosted network from the window, and what the
// window shows when those sequences end or fail.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/line_search.h"
#include "engine/operation_ids.h"
#include "hotspot/hotspot_commands.h"
#include "ui/WavenestMain.h"
#include "ui/window_text.h"

namespace {

// The system's answer when the hosted adapter is missing or disabled.
constexpr const char* notInCorrectState =
    "The group or resource is not in the correct state to perform the requested operation";

constexpr int rowCreatingHotspot = 53, rowActivatingWifi = 55, rowHotspotRunning = 56,
              rowReadyToActivate = 59, rowInformation = 61, rowCouldNotCreate = 63, rowCouldNotStart = 64,
              rowCheckingWireless = 70, rowNoHotspot = 72, rowError = 90, rowAdapterNotReady = 104,
              rowSharingNotApplied = 113;

}  // namespace

void WavenestFrame::OnStartClicked(wxCommandEvent&) {
    StartHotspot();
}

void WavenestFrame::OnStopClicked(wxCommandEvent&) {
    Button2->Disable();
    StopHotspot();
}

// Validates the inputs, then creates and starts the hosted network.
// The sharing step can wait for a script while the window's events go on; a
// second click on Start, or a tick, arriving then must not start a second one.
void WavenestFrame::StartHotspot() {
    if (startingHotspot) return;
    startingHotspot = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{startingHotspot};
    const auto inputs = CheckStartInputs();
    if (!inputs) return;
    PrepareSharing();
    if (CloseRequested()) return;  // closed while the sharing script ran

    // Nothing the user could change may move under the running start.
    TextCtrl1->Disable();
    TextCtrl2->Disable();
    Choice1->Disable();
    CheckBox1->Disable();
    SetStatusBlack(RowText(rowActivatingWifi));
    statusRow = rowActivatingWifi;
    statusKind = 0;
    CheckBox2->Disable();
    Button1->Disable();
    BitmapButton1->Disable();
    QueueCreateAndStart(*inputs);
}

// Create, start, (sharing), stop, start again; then status and security.
void WavenestFrame::QueueCreateAndStart(const wavenest::CheckedHotspotInputs& inputs) {
    SetStatusBlack(RowText(rowCreatingHotspot));
    statusRow = rowCreatingHotspot;
    statusKind = 0;
    hotspotState = 0;
    noticedClients.reset();  // the new network's first refresh is not a change

    wavenest::CommandQueue& queue = engine->mainQueue;
    const auto sequence = wavenest::CreateAndStartSequence(inputs.ssid, inputs.key);
    if (!sequence || !wavenest::HasRoom(queue, static_cast<int>(sequence->size()))) {
        // Values no command line can carry intact (the checks let none
        // through) or a queue still busy with earlier queries: nothing is
        // touched and nothing runs, as if the creation had failed.
        OnCreateWifiResult({}, {}, 1);
        return;
    }
    DeleteWirelessProfiles();
    engine->QueueAndLaunch(queue, *sequence);
}

// Queues the stop sequence.
void WavenestFrame::StopHotspot() {
    if (!engine) return;  // the window is being destroyed
    engine->QueueAndLaunch(engine->mainQueue, wavenest::StopSequence());
}

// The start-up inspection of the wireless driver and the hosted network.
void WavenestFrame::QueueHotspotInfo() {
    SetStatusBlue(RowText(rowCheckingWireless));
    statusKind = 2;  // statusRow stays: this text is not redrawn on a change of language
    engine->QueueAndLaunch(engine->mainQueue, wavenest::InspectionSequence());
}

void WavenestFrame::EnableInputsAfterFailedStart() {
    TextCtrl1->Enable();
    TextCtrl2->Enable();
    Choice1->Enable();
    CheckBox1->Enable();
    CheckBox2->Enable();
    Button1->Enable();
    Button2->Disable();
    BitmapButton1->Enable();
}

// The create-and-start sequence reached its end: the hotspot runs.
void WavenestFrame::OnCreateAndStartResult(const std::string&, const std::string&, int) {
    Pause(330);
    if (ShareOnStart() && SharedConnection().empty())
        ShowMessageBox(RowText(rowSharingNotApplied), RowText(rowInformation));
    SetStatusBlue(RowText(rowHotspotRunning));
    statusRow = rowHotspotRunning;
    statusKind = 1;
    hotspotState = 1;
    if (StaticText7->GetLabel() == "-") StaticText7->SetLabel("0");
    if (!StaticText13->GetLabel().empty()) StaticText13->SetLabel(wxEmptyString);
}

// The create command failed; the status and security queries behind it still run.
void WavenestFrame::OnCreateWifiResult(const std::string&, const std::string&, int) {
    EnableInputsAfterFailedStart();
    SetStatusRed(RowText(rowCouldNotCreate));
    statusRow = rowCouldNotCreate;
    statusKind = -1;
    hotspotState = -1;
}

// The stop command ended, whatever it reported: the window is ready again.
// Sharing stays as it is.
void WavenestFrame::OnStopWifiButtonResult(const std::string&, const std::string&, int) {
    Pause(750);
    TextCtrl1->Enable();
    TextCtrl2->Enable();
    Choice1->Enable();
    CheckBox1->Enable();
    CheckBox2->Enable();
    BitmapButton1->Enable();
    SetStatusBlue(RowText(rowReadyToActivate));
    statusKind = 1;
    statusRow = rowReadyToActivate;
    hotspotState = -1;
    Button1->Enable();
    // A refresh may have offered Stop again while the stop ran.
    Button2->Disable();
    ShowHotspotLabel(rowNoHotspot);
    Button3->Disable();
}

// The first start failed (the engine has already paused 1000 ms).
void WavenestFrame::OnStartWifi1Result(const std::string& output, const std::string&, int) {
    EnableInputsAfterFailedStart();
    SetStatusRed(RowText(rowCouldNotStart));
    statusRow = rowCouldNotStart;
    statusKind = -1;
    hotspotState = -1;
    if (wavenest::LineContains(output, notInCorrectState))
        ShowMessageBox(RowText(rowAdapterNotReady), RowText(rowError));
    Pause(700);
}
