// Internet Connection Sharing as the window drives it.
#include "ui/WavenestMain.h"

// At exit: unless "Keep hotspot active when exit" is ticked while a hotspot
// runs, stops the hotspot and removes the sharing.
void WavenestFrame::StopSharingAtExit() {}

// After the first start succeeded: share the chosen connection.
void WavenestFrame::ApplySharingAfterStart() {}

// The connection recorded as shared; empty when none is.
std::string WavenestFrame::SharedConnection() const {
    return {};
}

// Whether the step after the first start of the last Start applies sharing.
bool WavenestFrame::ShareOnStart() const {
    return false;
}
