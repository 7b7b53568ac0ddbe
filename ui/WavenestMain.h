#pragma once
#include <wx/frame.h>

// The program's only main window. It owns the controls and delegates the work
// to the code of each subsystem.
class WavenestFrame : public wxFrame {
public:
    explicit WavenestFrame(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~WavenestFrame() override;
};
