#pragma once
// The Configuration page: the network's name and password, the connection to
// share, Start and Stop, the hotspot label and Details. Its controls keep the
// window names and ids of MainWindowControls; the frame drives them.
#include <array>

#include <wx/bmpbndl.h>
#include <wx/panel.h>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

namespace wavenest {
class DipLayout;
}

class ConfigurationPage : public wxPanel {
public:
    // The controls, created disabled where the start-up inspection enables
    // them, placed by `layout` (which must outlive the page).
    ConfigurationPage(wxWindow* notebook, wavenest::DipLayout& layout, const wxBitmapBundle& refresh,
                      const wxBitmapBundle& viewPass);

    // The inputs a start locks and a failure, a stop or a stopped status
    // unlocks; the password box is looked up each time, since showing the
    // password may replace it.
    std::array<wxWindow*, 7> StartInputs() const;
    void LockStartInputs();
    // Gives the inputs back; Stop has nothing left to stop.
    void UnlockStartInputs();
    // Start waits for the start-up's connection list and saved choice: an
    // unlock meanwhile offers it only at the release.
    void HoldStart() { startHeld_ = true; }
    void ReleaseStart();
    // The password in clear or masked.
    void ShowPassword(bool shown);

    wxStaticBox* hotspotBox = nullptr;  // the frame around the hotspot label and Details
    wxStaticText* networkNameLabel = nullptr;
    wxTextCtrl* networkName = nullptr;  // the network name (SSID)
    wxStaticText* passwordLabel = nullptr;
    wxTextCtrl* password = nullptr;  // ShowPassword may replace it (same id, name and place)
    wxStaticText* sharedConnectionLabel = nullptr;
    wxChoice* sharedConnection = nullptr;
    wxBitmapButton* refreshConnectionsButton = nullptr;
    wxCheckBox* rememberBox = nullptr;          // remember the completed information
    wxCheckBox* startWithProgramBox = nullptr;  // start the saved hotspot with the program
    wxButton* startButton = nullptr;
    wxButton* stopButton = nullptr;
    wxStaticText* passwordHint = nullptr;  // "At least 8 characters"
    wxBitmapButton* viewPasswordButton = nullptr;
    wxStaticText* hotspotLabel = nullptr;  // whether and which hotspot runs
    wxButton* detailsButton = nullptr;

private:
    wavenest::DipLayout& layout_;
    bool startHeld_ = false;
    bool startWaiting_ = false;
};
