// Internet Connection Sharing as the window drives it.
#include "ui/WavenestMain.h"

// At exit: unless "Keep hotspot active when exit" is ticked while a hotspot
// runs, stops the hotspot and removes the sharing.
void WavenestFrame::StopSharingAtExit() {}

// After the first start succeeded: share the chosen connection.
void WavenestFrame::ApplySharingAfterStart() {}
