// The hosted adapter's identity and addresses, read from the registry at start-up.
#include "ui/WavenestMain.h"

void WavenestFrame::ReadNetworkConfiguration() {}
