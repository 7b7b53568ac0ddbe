// The hosted adapter's identity and addresses, and the program's own values,
// read from the registry once at start-up.
#include <wx/checkbox.h>

#include "network/adapter_registry.h"
#include "ui/WavenestMain.h"

void WavenestFrame::ReadNetworkConfiguration() {
    const wavenest::NetworkConfiguration found = wavenest::ReadNetworkConfiguration();
    network.hostedAdapterGuid = found.hostedAdapterGuid;
    network.hostedConnectionName = found.hostedConnectionName;
    network.icsScopeAddress = found.icsScopeAddress;
    network.icsDhcpAddress = found.icsDhcpAddress;
    wavenest::RestoreRecordedSharing(network.sharing, wavenest::RecordedSharedConnection(found.sharedConnectionValue));
    settings.showUpdateDialog = wavenest::ShowUpdateDialogFrom(found.showUpdateDialogValue);
    if (const auto tick = wavenest::SelfAssignFrom(found.selfAssignIPAddressValue))
        settingsPage->selfAssignBox->SetValue(*tick);
}

// Removes the system's wireless profiles before a hotspot is created.
void WavenestFrame::DeleteWirelessProfiles() {
    wavenest::DeleteWirelessProfiles();
}
