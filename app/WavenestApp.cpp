#include <wx/wx.h>

#include "ui/WavenestMain.h"

class WavenestApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new WavenestFrame(nullptr);
        frame->Show();
        SetTopWindow(frame);
        return true;
    }
};

wxIMPLEMENT_APP(WavenestApp);
