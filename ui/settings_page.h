#pragma once
// The Settings page: the language, the program's boxes, the fixed hotspot
// address and the Wi-Fi reset. Its controls keep the window names and ids of
// MainWindowControls.
#include <string>

#include <wx/panel.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticBox;
class wxStaticText;
class MobileHotspotOptions;

namespace wavenest {
class DipLayout;
}

class SettingsPage : public wxPanel {
public:
    SettingsPage(wxWindow* notebook, wavenest::DipLayout& layout);

    // The note under the fixed-address box, naming the address sharing gives
    // the hotspot's adapter.
    void ShowAddressNote(const std::string& address);

    wxStaticBox* ipConfigurationBox = nullptr;
    wxStaticBox* generalBox = nullptr;
    wxStaticBox* applicationBox = nullptr;
    wxChoice* language = nullptr;
    wxStaticText* languageLabel = nullptr;
    wxCheckBox* updateCheckBox = nullptr;  // check for updates automatically
    wxButton* resetWifiButton = nullptr;
    wxCheckBox* runAtStartupBox = nullptr;
    wxCheckBox* keepActiveBox = nullptr;  // keep the hotspot active at exit
    wxCheckBox* selfAssignBox = nullptr;  // the fixed (self-assigned) hotspot address
    wxStaticText* addressNote = nullptr;
    wxCheckBox* autoRefreshBox = nullptr;  // refresh the clients list on its own
    // In the fixed-address box's place while the Mobile hotspot runs the hotspot.
    MobileHotspotOptions* mobileHotspotOptions = nullptr;
};
