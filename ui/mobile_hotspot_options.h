#pragma once
// The Mobile hotspot's own settings on the Settings page: its band, its
// security and Windows' switch that turns it off when no device is connected.
// Shown only while the hotspot runs through the Mobile hotspot, in the place
// of the fixed-address box (which belongs to the hosted network), and only
// the settings this Windows and adapter offer. The switch is Windows' own:
// the box shows what the system says each time it is read, never a copy.
#include <optional>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "app/tethering_facts.h"

class wxCheckBox;
class wxChoice;
class wxStaticBox;
class wxStaticText;

namespace wavenest {
class DipLayout;
}

class MobileHotspotOptions : public wxPanel {
public:
    // Takes the place of `replaced` (the controls it hides while shown).
    MobileHotspotOptions(wxWindow* page, wavenest::DipLayout& layout, std::vector<wxWindow*> replaced);
    ~MobileHotspotOptions() override;

    // What the system reports: the choices it offers, the switch as it is.
    void ShowFacts(const wavenest::TetheringFacts& facts);
    // The texts in the current language.
    void Relabel();
    // The configuration a Start applies: the name, the passphrase, and the
    // band and security chosen where the system offers them.
    wavenest::TetheringAccessPoint AccessPoint(const std::string& ssid, const std::string& passphrase) const;

    wxStaticBox* box = nullptr;
    wxStaticText* bandLabel = nullptr;
    wxChoice* band = nullptr;
    wxStaticText* securityLabel = nullptr;
    wxChoice* security = nullptr;
    wxCheckBox* noConnectionsTimeoutBox = nullptr;

private:
    void FillChoices();
    void OnBandChosen(wxCommandEvent& event);
    void OnSecurityChosen(wxCommandEvent& event);
    void OnTimeoutClicked(wxCommandEvent& event);
    void OnPageShown(wxShowEvent& event);
    // The system's facts again, shown.
    void ReadAgain();

    std::vector<wxWindow*> replaced_;
    wavenest::TetheringFacts facts_;
    bool haveFacts_ = false;
    std::vector<wavenest::TetheringBand> bands_;
    std::vector<wavenest::TetheringSecurity> securities_;
};
