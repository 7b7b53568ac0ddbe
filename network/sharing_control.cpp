// Internet Connection Sharing as the window drives it: the decisions are
// network/sharing.h's; this supplies the script run and the status line.
#include <wx/checkbox.h>
#include <wx/choice.h>

#include "app/system_operations.h"
#include "ui/WavenestMain.h"

namespace {

// "Applying Internet Connection Sharing" keeps the status line's kind; the
// other sharing rows are progress (black, kind 0).
wavenest::SharingProgress ProgressOf(WavenestFrame& frame) {
    return [&frame](int row) {
        frame.ShowStatus(row, row == wavenest::rowApplyingSharing ? frame.statusKind : 0);
    };
}

}  // namespace

int WavenestFrame::RunSharingScript(const std::string& publicName, const std::string& privateName,
                                    const std::string& operation) {
    return wavenest::RunSharingScript(files.dataFolder, publicName, privateName, operation,
                                     wavenest::RunAndWaitWithOutput);
}

// At Start, once the inputs passed their checks.
void WavenestFrame::PrepareSharing() {
    wavenest::PrepareSharing(
        sharing, SharedConnectionName(), hostedConnectionName,
        [this](const std::string& p, const std::string& q, const std::string& o) { return RunSharingScript(p, q, o); },
        ProgressOf(*this));
}

// After the first start succeeded: the connection list again (the hosted
// network's connection now exists), then the sharing of the chosen connection.
void WavenestFrame::ApplySharingAfterStart() {
    const wxString selectedText = Choice1->GetStringSelection();
    RunConnectionScript(250);
    LoadConnectionFile();
    FillSharedConnectionChoice();
    SelectConnectionNoCase(selectedText);
    wavenest::ApplySharing(
        sharing, hostedConnectionName,
        [this](const std::string& p, const std::string& q, const std::string& o) { return RunSharingScript(p, q, o); },
        ProgressOf(*this));
}

// At exit: unless "Keep hotspot active when exit" is ticked while a hotspot
// runs, stops the hotspot and removes the sharing.
void WavenestFrame::StopSharingAtExit() {
    const wavenest::ExitSharingPlan plan = wavenest::PlanSharingAtExit(sharing, CheckBox5->GetValue(), hotspotState == 1);
    if (plan.stopHotspot) StopHotspot();
    if (plan.removeSharing) wavenest::RemoveSharingAtExit(sharing, files.dataFolder, hostedConnectionName);
}

// The connection recorded as shared; empty when none is.
std::string WavenestFrame::SharedConnection() const {
    return sharing.sharedConnection;
}

// Whether the step after the first start of the last Start applies sharing.
bool WavenestFrame::ShareOnStart() const {
    return sharing.shareOnStart;
}
