// The one-second timer, the idle wake-up timer and the power-resume event.
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>

#include "hotspot/tick_schedule.h"
#include "ui/WavenestMain.h"

// True when the window holding the keyboard focus is the frame or one of its
// children (its details window included).
bool WavenestFrame::FrameHoldsFocus() const {
    for (const wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent())
        if (w == this) return true;
    return false;
}

// Automatic client refresh, the update check once, the saved hotspot's start once.
void WavenestFrame::OnSecondTick(wxTimerEvent&) {
    if (CloseRequested()) return;  // no new work once the window is closing
    wavenest::TickWindow window;
    window.autoRefreshClients = settings.autoRefreshClients;
    window.windowActive = FrameHoldsFocus();
    window.windowShown = IsShown();  // a minimised window is still shown
    window.clientsPageSelected = notebook->GetCurrentPage() == clientsPage;
    window.clientNotices = clientsPage->notifyBox->GetValue();
    window.hotspotState = hotspot.state;
    window.clientsRefreshBusy = ClientsRefreshBusy();
    window.checkForUpdates = settings.checkForUpdates;
    window.startHotspotWithProgram = settings.startHotspotWithProgram;
    window.autoStartBoxCheckedAndEnabled =
        configurationPage->startWithProgramBox->GetValue() && configurationPage->startWithProgramBox->IsEnabled();
    window.mainQueueLastIndex = engine ? engine->mainQueue.lastIndex : -1;

    // The counters advance in place. Everything is recorded before any work
    // starts: the work can run nested event loops, and a tick arriving inside
    // them must not start it again.
    const wavenest::TickActions actions = wavenest::OnSecondTickDecision(tick, window);
    settings.checkForUpdates = actions.checkForUpdates;
    settings.startHotspotWithProgram = actions.startHotspotWithProgram;

    if (actions.refreshClients) LoadClients();
    if (actions.runUpdateCheck) RunUpdateCheck();
    if (actions.startHotspot) StartHotspot();
}

void WavenestFrame::OnIdleWakeTick(wxTimerEvent&) {
    wxWakeUpIdle();
}

void WavenestFrame::OnPowerResume(wxEvent&) {
    RefreshClientsIfIdle();
}
