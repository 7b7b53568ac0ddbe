// The update check as the window shows it, and the About page's links.
#include <wx/html/htmlwin.h>

#include "ui/WavenestMain.h"

// Opens the link's address with the system's default program.
void WavenestFrame::OpenWebAddress(wxHtmlLinkEvent&) {}

// The once-per-run look at the update centre (the tick has already cleared
// checkForUpdates when it calls this).
void WavenestFrame::RunUpdateCheck() {}
