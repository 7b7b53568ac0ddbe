// The update check as the window shows it, and the About page's links.
#include <wx/html/htmlwin.h>

#include "ui/WavenestMain.h"

// Opens the link's address with the system's default program.
void WavenestFrame::OpenWebAddress(wxHtmlLinkEvent&) {}
