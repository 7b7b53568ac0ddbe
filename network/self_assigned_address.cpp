// The fixed local address of the hosted adapter (Settings page).
#include "ui/WavenestMain.h"

void WavenestFrame::OnSelfAssignChecked(wxCommandEvent&) {}
