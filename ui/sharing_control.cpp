// Internet Connection Sharing as the window drives it: the decisions are
// network/sharing.h's; this supplies the script run and the status line.
#include <wx/checkbox.h>
#include <wx/choice.h>

#include "system/system_operations.h"
#include "ui/WavenestMain.h"

// Every sharing row is progress: black, and black again after a change of
// language.
void WavenestFrame::ShowSharingProgress(int row) {
    ShowStatus(row, wavenest::StatusKind::progress);
}

int WavenestFrame::RunSharingScript(const std::string& publicName, const std::string& privateName,
                                    const std::string& operation) {
    const WaitScope waiting(*this);
    return wavenest::RunSharingScript(files.dataFolder, publicName, privateName, operation,
                                      wavenest::RunAndWaitWithOutput);
}

// At Start, once the inputs passed their checks.
void WavenestFrame::PrepareSharing() {
    wavenest::PrepareSharing(
        network.sharing, SharedConnectionName(), network.hostedConnectionName,
        [this](const std::string& p, const std::string& q, const std::string& o) { return RunSharingScript(p, q, o); },
        [this](int row) { ShowSharingProgress(row); });
}

// After the first start succeeded: the connection list again (the hosted
// network's connection now exists), then the sharing of the chosen connection.
void WavenestFrame::ApplySharingAfterStart() {
    if (!ReloadConnectionList()) return;  // the exit decides about the hotspot
    wavenest::ApplySharing(
        network.sharing, network.hostedConnectionName,
        [this](const std::string& p, const std::string& q, const std::string& o) { return RunSharingScript(p, q, o); },
        [this](int row) { ShowSharingProgress(row); });
}

// What the exit does, decided once for both ways of running the hotspot by
// the first exit step that asks: the Mobile hotspot's stop at the close, which
// has the system's word on whether one runs, else the destructor's step
// below. Unless "Keep hotspot active when exit" is ticked while a hotspot
// runs, the hotspot stops and the sharing goes.
const wavenest::ExitSharingPlan& WavenestFrame::ExitPlan(bool hotspotRuns) {
    if (!network.exitPlan)
        network.exitPlan =
            wavenest::PlanSharingAtExit(network.sharing, settingsPage->keepActiveBox->GetValue(), hotspotRuns);
    return *network.exitPlan;
}

// At exit: the hotspot and the sharing as planned. Whether a hotspot runs is
// the hotspot's own word (Hotspot::MayRun), never a picture: one still being
// created counts as running, as does one whose Start or Stop is under way or
// waits its turn, or a hosted network that nothing since the last sign of it
// can have stopped.
void WavenestFrame::StopSharingAtExit() {
    const wavenest::ExitSharingPlan plan =
        ExitPlan(hotspotOwner.MayRun());
    if (plan.stopHotspot) Backend().StopAtExit();
    if (plan.removeSharing)
        wavenest::RemoveSharingAtExit(network.sharing, files.dataFolder, network.hostedConnectionName);
}

// The connection recorded as shared; empty when none is.
std::string WavenestFrame::SharedConnection() const {
    return network.sharing.sharedConnection;
}

// Whether the step after the first start of the last Start applies sharing.
bool WavenestFrame::ShareOnStart() const {
    return network.sharing.shareOnStart;
}
