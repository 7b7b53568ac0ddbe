// Putting the current language's texts on the window.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/WavenestMain.h"
#include "ui/mobile_hotspot_options.h"
#include "language/language_layout.h"
#include "language/language_table.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

namespace {

// Hides `old` (it stays a hidden child of its page) and puts a new button with
// the same id and name in its place in the tab order.
wxButton* Recreate(wavenest::DipLayout& layout, wxButton* old, wxWindow* page, const wxString& label,
                   const wavenest::ControlRect& r) {
    old->Hide();
    auto* button = new wxButton(page, old->GetId(), label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                old->GetName());
    layout.Forget(old);
    layout.Place(button, r.x, r.y, r.width, r.height);
    button->MoveAfterInTabOrder(old);
    return button;
}

void Place(wavenest::DipLayout& layout, wxWindow* window, const wavenest::ControlRect& r) {
    layout.Place(window, r.x, r.y, r.width, r.height);
}

}  // namespace

wxString WavenestFrame::AboutPageText() const {
    return wxString::FromUTF8(wavenest::AboutPageText(wavenest::currentLanguage, updateOffer.updateAvailable,
                                                      updateOffer.newVersion, updateOffer.downloadUrl));
}

void WavenestFrame::OnLanguageChoice(wxCommandEvent&) {
    wavenest::currentLanguage = settingsPage->language->GetSelection();
    ApplyLanguage();
}

void WavenestFrame::ApplyLanguage() {
    // The buttons are re-created below; their enabled state is carried over.
    const bool start = configurationPage->startButton->IsThisEnabled();
    const bool stop = configurationPage->stopButton->IsThisEnabled();
    const bool reset = settingsPage->resetWifiButton->IsThisEnabled();
    const bool details = configurationPage->detailsButton->IsThisEnabled();

    // The title and the labels.
    SetTitle(RowText(wavenest::rowTitle));
    configurationPage->networkNameLabel->SetLabelText(RowText(wavenest::rowNetworkNameLabel));
    configurationPage->passwordLabel->SetLabelText(RowText(wavenest::rowPasswordLabel));
    configurationPage->sharedConnectionLabel->SetLabelText(RowText(wavenest::rowSharingLabel));
    configurationPage->rememberBox->SetLabelText(RowText(wavenest::rowRememberBox));
    configurationPage->startWithProgramBox->SetLabelText(RowText(wavenest::rowStartWithProgramBox));
    settingsPage->languageLabel->SetLabelText(RowText(wavenest::rowLanguageLabel));
    const std::pair<wxCheckBox*, int> settingsBoxes[] = {{settingsPage->runAtStartupBox, wavenest::rowRunAtStartupBox},
                                                         {settingsPage->updateCheckBox, wavenest::rowUpdateCheckBox},
                                                         {settingsPage->keepActiveBox, wavenest::rowKeepActiveBox},
                                                         {settingsPage->selfAssignBox, wavenest::rowSelfAssignBox},
                                                         {settingsPage->autoRefreshBox, wavenest::rowAutoRefreshBox}};
    for (const auto& [box, row] : settingsBoxes) {
        box->SetLabelText(RowText(row));
        layout.Resize(box, 330, 13);
    }
    settingsPage->applicationBox->SetLabelText(RowText(wavenest::rowApplicationBox));
    settingsPage->ipConfigurationBox->SetLabelText(RowText(wavenest::rowIpConfigurationBox));
    settingsPage->mobileHotspotOptions->Relabel();
    settingsPage->generalBox->SetLabelText(RowText(wavenest::rowGeneralBox));

    settingsPage->ShowAddressNote(network.icsScopeAddress);

    // The About page, the client count's label, the password hint and the
    // notice that no hotspot runs.
    FillAboutPage();
    clientsPage->clientCountLabel->SetLabelText(RowText(wavenest::rowClientsLabel));
    clientsPage->notifyBox->SetLabelText(RowText(wavenest::rowNotifyBox));
    clientsPage->grid->SetColLabelValue(2, RowText(wavenest::rowDeviceColumn));
    FillClientsGrid();  // "Private address" in the new language
    configurationPage->passwordHint->SetLabelText(RowText(wavenest::rowPasswordHint));
    clientsPage->noHotspotNotice->SetLabelText(
        hotspot.state == wavenest::HotspotState::running ? wxString() : RowText(wavenest::rowNoActivatedHotspot));

    // The hotspot label.
    ShowHotspotLabel(statusLine.hotspotLabelRow);

    // The status line again, in the new language (a kept text stays as it is).
    if (statusLine.kind != wavenest::StatusKind::kept) ShowStatus(statusLine.row, statusLine.kind);

    // Tooltips and page titles.
    configurationPage->viewPasswordButton->SetToolTip(
        RowText(passwordVisible ? wavenest::rowHidePassword : wavenest::rowViewPassword));
    configurationPage->refreshConnectionsButton->SetToolTip(RowText(wavenest::rowRefreshConnections));
    for (int page = 0; page < 4; ++page) notebook->SetPageText(page, RowText(wavenest::rowFirstPageTitle + page));

    // The language names, in the language itself.
    settingsPage->language->Clear();
    for (int row = wavenest::rowFirstLanguageName; row <= wavenest::rowLastLanguageName && !wavenest::Text(row).empty();
         ++row)
        settingsPage->language->Append(RowText(row));
    const int language = wavenest::currentLanguage;
    settingsPage->language->SetSelection(
        language >= 0 && language < static_cast<int>(settingsPage->language->GetCount()) ? language : wxNOT_FOUND);

    // The shared connection list, whose own entries are texts of the language.
    FillSharedConnectionChoice();

    // The buttons in the language's sizes, and the two choices and the client
    // count resized to its texts: only for a known language.
    const auto geometry = wavenest::GeometryForLanguage(language);
    if (!geometry || buttonsLanguage == language) return;
    buttonsLanguage = language;
    configurationPage->startButton = Recreate(layout, configurationPage->startButton, configurationPage,
                                              RowText(wavenest::rowStartButton), geometry->button1);
    configurationPage->stopButton = Recreate(layout, configurationPage->stopButton, configurationPage,
                                             RowText(wavenest::rowStopButton), geometry->button2);
    configurationPage->detailsButton = Recreate(layout, configurationPage->detailsButton, configurationPage,
                                                RowText(wavenest::rowDetailsButton), geometry->button3);
    clientsPage->refreshButton = Recreate(layout, clientsPage->refreshButton, clientsPage,
                                          RowText(wavenest::rowRefreshButton), geometry->button4);
    settingsPage->resetWifiButton = Recreate(layout, settingsPage->resetWifiButton, settingsPage,
                                             RowText(wavenest::rowResetWifiButton), geometry->button5);
    configurationPage->startButton->Enable(start);
    configurationPage->stopButton->Enable(stop);
    configurationPage->detailsButton->Enable(details);
    settingsPage->resetWifiButton->Enable(reset);
    Place(layout, configurationPage->sharedConnection, geometry->choice1);
    Place(layout, settingsPage->language, geometry->choice2);
    Place(layout, clientsPage->clientCount, geometry->staticText7);
}
