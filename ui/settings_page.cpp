// The Settings page's own action: the Wi-Fi reset, once per run.
#include <wx/checkbox.h>

#include "app/constants.h"
#include "app/system_operations.h"
#include "app/working_files.h"
#include "ui/WavenestMain.h"
#include "ui/wifi_reset.h"
#include "ui/window_text.h"

void WavenestFrame::OnResetWifiSettings(wxCommandEvent&) {
    if (resetDone) {
        ShowMessageBox(RowText(88), RowText(89));
        return;
    }
    if (hotspotState != -1) {
        ShowMessageBox(RowText(99), RowText(89));
        return;
    }
    resetDone = true;
    // The name is read and checked once, before anything else can run.
    const wavenest::ResetScriptRun run = wavenest::ResetScriptRunIn(files.ResourcesFolder(), hostedConnectionName);
    CheckBox4->SetValue(true);
    CheckBox5->SetValue(true);
    DeleteWirelessProfiles();
    wavenest::DeleteRegistryValue(wavenest::productKey, wavenest::valueShowUpdateDialog);
    if (wavenest::FileExists(files.ResetScript()))
        wavenest::RunDetached("open", run.file, run.parameters, run.directory);
    SetStatusBlue(RowText(65));
    statusRow = 65;
    statusKind = 1;
}
