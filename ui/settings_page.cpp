// The Settings page: its controls, laid out once at the window's DPI.
#include "ui/settings_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "language/text_rows.h"
#include "ui/control_ids.h"
#include "ui/dip_layout.h"
#include "ui/mobile_hotspot_options.h"
#include "ui/notebook_page.h"
#include "ui/window_text.h"

namespace {
using Ids = ControlIds;
}

SettingsPage::SettingsPage(wxWindow* notebook, wavenest::DipLayout& layout)
    : wxPanel(notebook, Ids::ID_PANEL3, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ID_PANEL3") {
    ipConfigurationBox = new wxStaticBox(this, Ids::ID_STATICBOX2, "IP configuration", wxDefaultPosition, wxDefaultSize,
                                         0, "ID_STATICBOX2");
    layout.Place(ipConfigurationBox, 16, 144, 360, 80);
    generalBox =
        new wxStaticBox(this, Ids::ID_STATICBOX3, "General", wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX3");
    layout.Place(generalBox, 16, 224, 360, 40);
    applicationBox =
        new wxStaticBox(this, Ids::ID_STATICBOX1, "Application", wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX1");
    layout.Place(applicationBox, 16, 4, 362, 140);
    language = new wxChoice(this, Ids::ID_CHOICE2, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                            "ID_CHOICE2");
    layout.Place(language, 98, 20, 176, 30);
    languageLabel =
        new wxStaticText(this, Ids::ID_STATICTEXT5, "Language", wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT5");
    layout.Place(languageLabel, 32, 24);
    updateCheckBox = new wxCheckBox(this, Ids::ID_CHECKBOX4, "Check for updates automatically", wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "ID_CHECKBOX4");
    layout.Place(updateCheckBox, 30, 95);
    updateCheckBox->SetValue(false);
    updateCheckBox->SetMaxSize(FrameDip(this, wxSize(330, 13)));
    resetWifiButton = new wxButton(this, Ids::ID_BUTTON5, "Reset WiFi configuration", wxDefaultPosition, wxDefaultSize,
                                   0, wxDefaultValidator, "ID_BUTTON5");
    layout.Place(resetWifiButton, 120, 235, 152, 23);
    resetWifiButton->Disable();
    runAtStartupBox = new wxCheckBox(this, Ids::ID_CHECKBOX3, "Start application with Windows", wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "ID_CHECKBOX3");
    layout.Place(runAtStartupBox, 30, 49);
    runAtStartupBox->SetValue(false);
    runAtStartupBox->SetMaxSize(FrameDip(this, wxSize(330, 13)));
    keepActiveBox = new wxCheckBox(this, Ids::ID_CHECKBOX5, "Keep hotspot active when exit", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "ID_CHECKBOX5");
    layout.Place(keepActiveBox, 30, 72);
    keepActiveBox->SetValue(false);
    keepActiveBox->SetMaxSize(FrameDip(this, wxSize(330, 13)));
    selfAssignBox = new wxCheckBox(this, Ids::ID_CHECKBOX6, "Manually assign hotspot's local IP Address",
                                   wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_CHECKBOX6");
    layout.Place(selfAssignBox, 30, 165, 220, 21);
    selfAssignBox->SetValue(false);
    selfAssignBox->SetMaxSize(FrameDip(this, wxSize(330, 13)));
    addressNote = new wxStaticText(this, Ids::ID_STATICTEXT8, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE, "ID_STATICTEXT8");
    layout.Place(addressNote, 33, 188, 328, 34);
    // Its font: the frame sets it when the page is first shown.
    autoRefreshBox = new wxCheckBox(this, Ids::ID_CHECKBOX7, "Enable auto-refresh of connected clients list",
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_CHECKBOX7");
    layout.Place(autoRefreshBox, 30, 118);
    autoRefreshBox->SetValue(false);
    autoRefreshBox->SetMaxSize(FrameDip(this, wxSize(330, 13)));
    mobileHotspotOptions = new MobileHotspotOptions(this, layout, {ipConfigurationBox, selfAssignBox, addressNote});
}

void SettingsPage::ShowAddressNote(const std::string& address) {
    // The address comes from the registry: shown as text, never as a mnemonic.
    addressNote->SetLabelText(RowText(wavenest::rowAddressNoteHead) + wxString::FromUTF8(address) +
                              RowText(wavenest::rowAddressNoteTail));
}
