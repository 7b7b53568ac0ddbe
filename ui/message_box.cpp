// The window's modal message boxes and the fixed pauses of its results, each
// behind a substitute that tests can set.
#include <wx/msgdlg.h>

#include "system/system_operations.h"
#include "ui/WavenestMain.h"

// A closing window shows no more boxes. The box's own loop (and on Windows,
// where it has no owner, the close of this window) runs inside the wait.
void WavenestFrame::ShowMessageBox(const wxString& text, const wxString& caption) {
    if (CloseRequested()) return;
    const WaitScope waiting(*this);
    if (messageBox) {
        messageBox(text, caption);
        return;
    }
    wxMessageBox(text, caption, wxOK | wxCENTRE, nullptr);
}

// A closing window waits for nothing more: its queues launch nothing after
// the pause anyway.
void WavenestFrame::Pause(unsigned long milliseconds) {
    if (CloseRequested()) return;
    const WaitScope waiting(*this);
    if (engine && engine->sleep)
        engine->sleep(milliseconds);
    else
        wavenest::PauseDispatching(static_cast<int>(milliseconds));
}
