#include "ui/configuration_page.h"

#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/dip_layout.h"
#include "ui/system_look.h"
#include "ui/control_ids.h"
#include "ui/notebook_page.h"

namespace {

using Ids = ControlIds;

// The page's size as it is created; the notebook gives its pages its own.
const wxSize firstSize(392, 299);

}  // namespace

ConfigurationPage::ConfigurationPage(wxWindow* notebook, wavenest::DipLayout& layout, const wxBitmapBundle& refresh,
                                     const wxBitmapBundle& viewPass)
    : wxPanel(notebook, Ids::ID_PANEL1, wxDefaultPosition, firstSize, wxTAB_TRAVERSAL, "ID_PANEL1"), layout_(layout) {
    hotspotBox =
        new wxStaticBox(this, Ids::ID_STATICBOX4, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX4");
    layout.Place(hotspotBox, 216, 195, 174, 72);
    networkNameLabel = new wxStaticText(this, Ids::ID_STATICTEXT1, "HotSpot name (SSID)", wxDefaultPosition,
                                        wxDefaultSize, wxALIGN_RIGHT, "ID_STATICTEXT1");
    layout.Place(networkNameLabel, 8, 19, 105, 24);
    networkNameLabel->Disable();
    networkName = new wxTextCtrl(this, Ids::ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "ID_TEXTCTRL1");
    layout.Place(networkName, 120, 16, 270, 21);
    networkName->Disable();
    passwordLabel = new wxStaticText(this, Ids::ID_STATICTEXT2, "Password", wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_RIGHT, "ID_STATICTEXT2");
    layout.Place(passwordLabel, 8, 52, 105, 24);
    passwordLabel->Disable();
    password = new wxTextCtrl(this, Ids::ID_TEXTCTRL2, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD,
                              wxDefaultValidator, "ID_TEXTCTRL2");
    layout.Place(password, 120, 48, 248, 21);
    password->Disable();
    sharedConnectionLabel = new wxStaticText(this, Ids::ID_STATICTEXT3, "Shared connection", wxDefaultPosition,
                                             wxDefaultSize, wxALIGN_RIGHT, "ID_STATICTEXT3");
    layout.Place(sharedConnectionLabel, 8, 100, 105, 24);
    sharedConnectionLabel->Disable();
    sharedConnection = new wxChoice(this, Ids::ID_CHOICE1, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                    wxDefaultValidator, "ID_CHOICE1");
    layout.Place(sharedConnection, 120, 96, 264, 21);
    sharedConnection->Disable();
    refreshConnectionsButton =
        new wxBitmapButton(this, Ids::ID_BITMAPBUTTON1, refresh, wxDefaultPosition, wxDefaultSize,
                           wxBU_AUTODRAW | wxBORDER_THEME, wxDefaultValidator, "ID_BITMAPBUTTON1");
    layout.Place(refreshConnectionsButton, 344, 120);
    refreshConnectionsButton->SetDefault();
    refreshConnectionsButton->Disable();
    rememberBox = new wxCheckBox(this, Ids::ID_CHECKBOX1, "Remember completed information", wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "ID_CHECKBOX1");
    layout.Place(rememberBox, 120, 136, 224, 18);
    rememberBox->SetValue(false);
    rememberBox->Disable();
    startWithProgramBox = new wxCheckBox(this, Ids::ID_CHECKBOX2, "Start Hotspot with program", wxDefaultPosition,
                                         wxDefaultSize, 0, wxDefaultValidator, "ID_CHECKBOX2");
    layout.Place(startWithProgramBox, 120, 160, 240, 18);
    startWithProgramBox->SetValue(false);
    startWithProgramBox->Disable();
    startButton = new wxButton(this, Ids::ID_BUTTON1, "Start Hotspot", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "ID_BUTTON1");
    layout.Place(startButton, 10, 200, 100, 25);
    startButton->Disable();
    stopButton = new wxButton(this, Ids::ID_BUTTON2, "Stop hotspot", wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "ID_BUTTON2");
    layout.Place(stopButton, 110, 200, 100, 25);
    stopButton->Disable();
    // Always greyed: a hint, not a label of an input.
    passwordHint = new wxStaticText(this, Ids::ID_STATICTEXT4, "At least 8 characters", wxDefaultPosition,
                                    wxDefaultSize, wxALIGN_RIGHT, "ID_STATICTEXT4");
    layout.Place(passwordHint, 230, 72, 155, 24);
    passwordHint->Disable();
    viewPasswordButton = new wxBitmapButton(this, Ids::ID_BITMAPBUTTON2, viewPass, wxDefaultPosition, wxDefaultSize,
                                            wxBU_AUTODRAW, wxDefaultValidator, "ID_BITMAPBUTTON2");
    layout.Place(viewPasswordButton, 369, 48, 21, 21);
    hotspotLabel = new wxStaticText(this, Ids::ID_STATICTEXT12, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE | wxST_NO_AUTORESIZE | wxVSCROLL, "ID_STATICTEXT12");
    layout.Place(hotspotLabel, 220, 204, 165, 30);
    hotspotLabel->SetMaxSize(FrameDip(this, wxSize(160, 30)));
    hotspotLabel->SetFont(SmallFont(wxFONTSTYLE_NORMAL));
    detailsButton = new wxButton(this, Ids::ID_BUTTON3, "Details", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "ID_BUTTON3");
    layout.Place(detailsButton, 267, 238, 80, 23);
    detailsButton->Disable();
}

std::array<wxWindow*, 7> ConfigurationPage::StartInputs() const {
    return {networkName,         password,    sharedConnection,        rememberBox,
            startWithProgramBox, startButton, refreshConnectionsButton};
}

void ConfigurationPage::LockStartInputs() {
    startWaiting_ = false;
    for (wxWindow* control : StartInputs()) control->Disable();
}

void ConfigurationPage::UnlockStartInputs() {
    for (wxWindow* control : StartInputs()) control->Enable(control != startButton || !startHeld_);
    startWaiting_ = startHeld_;
    stopButton->Disable();
}

void ConfigurationPage::ReleaseStart() {
    startHeld_ = false;
    if (std::exchange(startWaiting_, false)) startButton->Enable();
}

void ConfigurationPage::ShowPassword(bool shown) {
    // Where the platform can change the mask of a live field, that is all.
    if (wavenest::SetPasswordMask(password, shown)) {
        password->Refresh(true);
        return;
    }
    // Elsewhere the mask is fixed at creation: put a twin in the same place,
    // with the same text, caret, selection, enabled state and tab position.
    wxTextCtrl* old = password;
    const wxString text = old->GetValue();
    const long caret = old->GetInsertionPoint();
    long selFrom = 0, selTo = 0;
    old->GetSelection(&selFrom, &selTo);
    const bool hadFocus = FindFocus() == old;
    auto* twin = new wxTextCtrl(this, Ids::ID_TEXTCTRL2, text, old->GetPosition(), old->GetSize(),
                                shown ? 0 : wxTE_PASSWORD, wxDefaultValidator, "ID_TEXTCTRL2");
    twin->SetFont(old->GetFont());
    twin->Enable(old->IsThisEnabled());
    twin->MoveAfterInTabOrder(old);
    twin->SetInsertionPoint(caret);
    if (selFrom != selTo) twin->SetSelection(selFrom, selTo);
    layout_.Replace(old, twin);
    password = twin;
    old->Destroy();
    if (hadFocus) twin->SetFocus();
}
