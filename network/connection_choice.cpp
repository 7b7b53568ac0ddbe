// The shared-connection choice: its items and the refresh button.
#include "ui/WavenestMain.h"

void WavenestFrame::OnRefreshConnections(wxCommandEvent&) {}

// Fills ID_CHOICE1 in the current language, keeping the selected index.
void WavenestFrame::FillSharedConnectionChoice() {}
