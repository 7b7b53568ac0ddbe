#pragma once
// The Clients page: the count and the grid of the devices connected to the
// hotspot, the notice that none runs, Refresh and the join and leave notices'
// box. Its controls keep the window names and ids of MainWindowControls.
#include <wx/panel.h>

class wxButton;
class wxCheckBox;
class wxGrid;
class wxStaticText;

namespace wavenest {
class DipLayout;
}

class ClientsPage : public wxPanel {
public:
    ClientsPage(wxWindow* notebook, wavenest::DipLayout& layout);

    // The grid's own sizes, which a change of DPI would otherwise reset to
    // the toolkit's defaults.
    void SizeGrid();
    // No hotspot runs: "-" in red for the count, and the notice that none runs.
    void ShowNoHotspot();
    // A hotspot runs: a count in place of "-", and no notice.
    void ShowHotspotRuns();
    // The clients a running hotspot reports: blue when there are some, red
    // for none; a count that cannot be read leaves the text as it is.
    void ShowClientCount(int count);
    void ClearNotice();

    wxGrid* grid = nullptr;                   // IP, MAC, Device of each client
    wxStaticText* noHotspotNotice = nullptr;  // "No hotspot is created"
    wxStaticText* clientCount = nullptr;
    wxStaticText* clientCountLabel = nullptr;  // "Clients:"
    wxButton* refreshButton = nullptr;
    wxCheckBox* notifyBox = nullptr;  // notices when a device joins or leaves
};
