// The settings as the window loads them at start-up and saves them at exit,
// and the start-with-Windows check box.
#include <wx/statusbr.h>

#include "app/constants.h"
#include "ui/WavenestMain.h"

// Reads the settings into the controls, runs the connection script, applies
// the language and shows the version in the status bar.
void WavenestFrame::LoadStartupState() {
    // 3 to 5: the computer's connections, in the shared-connection choice.
    RunConnectionScript(50);
    LoadConnectionFile();
    FillSharedConnectionChoice();
    ApplyLanguage();
    StatusBar1->SetStatusText(wxString("v") + wavenest::programVersion, 1);
}

void WavenestFrame::SaveSettingsAtExit() {}

void WavenestFrame::OnRunAtStartupChecked(wxCommandEvent&) {}
