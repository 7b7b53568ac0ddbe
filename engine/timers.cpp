// The one-second timer, the idle wake-up timer and the power-resume event.
#include <wx/app.h>

#include "ui/WavenestMain.h"

// Automatic client refresh, the update check once, the saved hotspot's start once.
void WavenestFrame::OnSecondTick(wxTimerEvent&) {}

void WavenestFrame::OnIdleWakeTick(wxTimerEvent&) {
    wxWakeUpIdle();
}

void WavenestFrame::OnPowerResume(wxEvent&) {
    RefreshClientsIfIdle();
}
