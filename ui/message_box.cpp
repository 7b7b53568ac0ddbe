// The window's modal message boxes and the fixed pauses of its results, each
// behind a substitute that tests can set.
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "ui/WavenestMain.h"

void WavenestFrame::ShowMessageBox(const wxString& text, const wxString& caption) {
    if (messageBox) {
        messageBox(text, caption);
        return;
    }
    wxMessageBox(text, caption, wxOK | wxCENTRE, nullptr);
}

void WavenestFrame::Pause(unsigned long milliseconds) {
    if (engine && engine->sleep)
        engine->sleep(milliseconds);
    else
        wxMilliSleep(milliseconds);
}
