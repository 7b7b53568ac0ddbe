// Closing the main window while one of its handlers waits: recorded, and
// carried out from the event loop once the outermost wait has returned, so
// that no handler goes on in a freed window.
#include "ui/WavenestMain.h"

WavenestFrame::WaitScope::WaitScope(WavenestFrame& frame) : frame_(frame) {
    frame_.closeDeferral.EnterWait();
}

WavenestFrame::WaitScope::~WaitScope() {
    // Not from here: the caller of the wait is still on the stack. The call
    // comes from the event loop, and goes with the window if it dies first.
    if (frame_.closeDeferral.LeaveWait()) frame_.CallAfter([frame = &frame_] { frame->Close(true); });
}

void WavenestFrame::OnCloseWindow(wxCloseEvent& event) {
    if (closeDeferral.RequestClose()) {
        // The one exit step that waits for the system, while the window lives.
        Backend().StopAtClose();
        event.Skip();  // the toolkit destroys the window; the exit work runs in its destructor
        return;
    }
    // Greyed out meanwhile: the close was taken, and no click can start more.
    Disable();
    if (engine) engine->HoldLaunches();
    if (event.CanVeto()) event.Veto();
}
