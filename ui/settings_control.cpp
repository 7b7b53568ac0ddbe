// The Settings page's own action: the Wi-Fi reset (once per run). What it
// resets (the profiles, the hosted adapter's address through the script) is
// the hosted network's way's (HostedNetworkBackend), whichever way runs the
// hotspot; it is refused while either runs one.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "app/constants.h"
#include "system/system_operations.h"
#include "settings/working_files.h"
#include "ui/WavenestMain.h"
#include "language/text_rows.h"
#include "network/wifi_reset.h"
#include "ui/window_text.h"

void WavenestFrame::OnResetWifiSettings(wxCommandEvent&) {
    if (settings.resetDone) {
        ShowMessageBox(RowText(wavenest::rowResetAlreadyDone), RowText(wavenest::rowMessage));
        return;
    }
    if (hotspot.state != wavenest::HotspotState::none) {
        ShowMessageBox(RowText(wavenest::rowResetWhileActive), RowText(wavenest::rowMessage));
        return;
    }
    settings.resetDone = true;
    // The name is read and checked once, before anything else can run.
    const wavenest::ResetScriptRun run =
        wavenest::ResetScriptRunFor(files.ResetScript(), network.hostedConnectionName);
    settingsPage->updateCheckBox->SetValue(true);
    settingsPage->keepActiveBox->SetValue(true);
    DeleteWirelessProfiles();
    wavenest::DeleteRegistryValue(wavenest::productKey, wavenest::valueShowUpdateDialog);
    if (wavenest::FileExists(run.scriptPath) &&
        wavenest::SetEnvironmentVariableTo(wavenest::resetScriptVariable, run.scriptPath)) {
        wavenest::StartSystemTool(run.file, run.parameters, run.directory);
        if (run.returnsAdapterToDhcp) {
            // The script gives the hosted adapter its address from DHCP again:
            // the fixed address is no longer applied, and the box and the
            // stored option say so. The backup and its record stay.
            settingsPage->selfAssignBox->SetValue(false);
            wavenest::DeleteRegistryValue(wavenest::productKey, wavenest::valueSelfAssignIPAddress);
        }
    }
    ShowStatus(wavenest::rowWifiReset, wavenest::StatusKind::ready);
}
