// The Settings page's actions.
#include "ui/WavenestMain.h"

void WavenestFrame::OnResetWifiSettings(wxCommandEvent&) {}
