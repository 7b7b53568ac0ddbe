// The fixed local address of the hosted adapter (Settings page): the box's
// handler, the confirmation and the change itself. It belongs to the hosted
// network's way (HostedNetworkBackend): the Mobile hotspot's adapter and its
// addresses are the system's, and nothing here touches them.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "settings/working_files.h"
#include "ui/address_confirm_dialog.h"
#include "network/ip_configuration.h"
#include "ui/WavenestMain.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

AddressConfirmDialog::AddressConfirmDialog(wxWindow* parent, std::function<void()> onYes)
    : onYes_(std::move(onYes)) {
    Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "id");
    yesButton = new wxButton(this, wxNewId(), "Yes", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             "ID_BUTTON1");
    layout_.Place(yesButton, 144, 88);
    noButton = new wxButton(this, wxNewId(), "NO", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "ID_BUTTON2");
    layout_.Place(noButton, 224, 88);
    question = new wxStaticText(this, wxNewId(), "-", wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT1");
    layout_.Place(question, 8, 8, 304, 72);
    layout_.Hold(this, wxSize(319, 124));
    yesButton->Bind(wxEVT_BUTTON, &AddressConfirmDialog::OnYes, this);
    noButton->Bind(wxEVT_BUTTON, &AddressConfirmDialog::OnNo, this);
    Bind(wxEVT_CLOSE_WINDOW, &AddressConfirmDialog::OnClose, this);
}

void AddressConfirmDialog::SetTexts(const wxString& title, const wxString& text, const wxString& yes,
                                    const wxString& no) {
    SetTitle(title);
    question->SetLabel(text);
    yesButton->SetLabel(yes);
    noButton->SetLabel(no);
}

void AddressConfirmDialog::OnYes(wxCommandEvent&) {
    Hide();
    if (onYes_) onYes_();
    Destroy();
}

void AddressConfirmDialog::OnNo(wxCommandEvent&) { Destroy(); }

void AddressConfirmDialog::OnClose(wxCloseEvent&) { Destroy(); }

void WavenestFrame::OnSelfAssignChecked(wxCommandEvent&) {
    const bool ticked = settingsPage->selfAssignBox->GetValue();
    if (hotspot.state != wavenest::HotspotState::none) {
        settingsPage->selfAssignBox->SetValue(!ticked);
        ShowMessageBox(RowText(wavenest::rowStopHotspotFirst), RowText(wavenest::rowMessage));
        return;
    }
    // A change already under way (its tools are being waited for) finishes first.
    if (network.ipConfigurationBusy) {
        settingsPage->selfAssignBox->SetValue(!ticked);
        return;
    }
    if (ticked) {
        settingsPage->selfAssignBox->SetValue(false);
        auto* dialog = new AddressConfirmDialog(this, [this] {
            // The question does not hold the window: a hotspot may have been
            // started while it was open, and the change disallows the hosted
            // network under it. The box stays cleared.
            if (hotspot.state != wavenest::HotspotState::none) {
                ShowMessageBox(RowText(wavenest::rowStopHotspotFirst), RowText(wavenest::rowMessage));
                return;
            }
            settingsPage->selfAssignBox->SetValue(true);
            ApplyIpConfiguration();
        });
        dialog->SetTexts(RowText(wavenest::rowMessage), RowText(wavenest::rowSelfAssignQuestion), RowText(wavenest::rowYes), RowText(wavenest::rowNo));
        dialog->Show();
        return;
    }
    ApplyIpConfiguration();
}

void WavenestFrame::ApplyIpConfiguration() {
    if (network.ipConfigurationBusy) return;
    network.ipConfigurationBusy = true;
    const wavenest::IpConfigurationRequest request{settingsPage->selfAssignBox->GetValue(), network.hostedAdapterGuid,
                                                   network.icsScopeAddress, files.userDataFolder};
    // All its steps run, even when the window is closed meanwhile: a change
    // left halfway would leave the adapter without an address.
    const auto outcome = [&] {
        const WaitScope waiting(*this);
        return wavenest::ApplyIpConfiguration(request, wavenest::SystemIpConfiguration());
    }();
    network.ipConfigurationBusy = false;
    if (outcome == wavenest::IpConfigurationOutcome::refused) {
        settingsPage->selfAssignBox->SetValue(false);
        ShowMessageBox(RowText(wavenest::rowAddressUnknown), RowText(wavenest::rowMessage));
    }
}
