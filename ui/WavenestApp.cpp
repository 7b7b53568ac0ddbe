// The application object: one running copy, administrator rights where the
// system has elevation, and the main window.
#include <cstdlib>

#include <wx/image.h>
#include <wx/wx.h>

#include "ui/system_instance.h"
#include "ui/system_process.h"
#include "system/system_operations.h"
#include "ui/WavenestMain.h"

class WavenestApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

private:
    // Held until the process ends, as the first copy's claim.
    wavenest::SingleInstance instance;
};

bool WavenestApp::OnInit() {
    // The window icon file and the bitmaps need the image handlers. The
    // toolkit's own command-line handling is not run.
    wxInitAllImageHandlers();

    // A second copy brings the first one's window forward and ends.
    if (!instance.Claim()) {
        wavenest::SingleInstance::RaiseRunningInstance();
        return false;
    }

    // Without administrator rights where the system has elevation: start
    // again elevated and end at once, whatever the answer. The claim is let go
    // first, so that the elevated copy does not take this one for a running one.
    if (wavenest::IsWindowsVistaOrLater() && !wavenest::IsElevated()) {
        instance.Release();
        wavenest::RelaunchElevated();
        std::exit(0);
    }

    // The main window, shown, and the first copy's answer to a second one
    // asking for it to come forward.
    wavenest::RouteWaitMessagesThroughToolkit();
    auto* frame = new WavenestFrame(nullptr, -1);
    frame->Show();
    SetTopWindow(frame);
    instance.ServeWindow(frame);
    return true;
}

int WavenestApp::OnExit() {
    return wxApp::OnExit();
}

wxIMPLEMENT_APP(WavenestApp);
