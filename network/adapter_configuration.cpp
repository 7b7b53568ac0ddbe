// The hosted adapter's identity and addresses, read from the registry at start-up.
#include "ui/WavenestMain.h"

void WavenestFrame::ReadNetworkConfiguration() {}

// Removes the system's wireless profiles before a hotspot is created.
void WavenestFrame::DeleteWirelessProfiles() {}
