// The Mobile hotspot's band, security and no-device switch on the Settings page.
#include "ui/mobile_hotspot_options.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/constants.h"
#include "hotspot/tethering_choices.h"
#include "language/text_rows.h"
#include "system/system_operations.h"
#include "ui/dip_layout.h"
#include "ui/notebook_page.h"
#include "ui/window_text.h"

namespace {

// The place of the fixed-address box it stands in for, in 96-DPI units.
constexpr int placeX = 16, placeY = 144, placeWidth = 360, placeHeight = 80;
// Two columns of a label above its choice, and the switch below them.
constexpr int columnWidth = 165, secondColumnX = 185, labelY = 16, choiceY = 31, choiceHeight = 23,
              switchY = 58;

}  // namespace

MobileHotspotOptions::MobileHotspotOptions(wxWindow* page, wavenest::DipLayout& layout,
                                           std::vector<wxWindow*> replaced)
    : wxPanel(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "MobileHotspotOptions"),
      replaced_(std::move(replaced)) {
    layout.Place(this, placeX, placeY, placeWidth, placeHeight);
    box = new wxStaticBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "MobileHotspotBox");
    layout.Place(box, 0, 0, placeWidth, placeHeight);
    bandLabel = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "BandLabel");
    layout.Place(bandLabel, 12, labelY, columnWidth, -1);
    band = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, "Band");
    layout.Place(band, 12, choiceY, columnWidth - 15, choiceHeight);
    securityLabel =
        new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "SecurityLabel");
    layout.Place(securityLabel, secondColumnX, labelY, columnWidth, -1);
    security =
        new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, "Security");
    layout.Place(security, secondColumnX, choiceY, columnWidth - 15, choiceHeight);
    // Made with its text: a check box's height is measured from it.
    noConnectionsTimeoutBox = new wxCheckBox(this, wxID_ANY, RowText(wavenest::rowNoConnectionsTimeoutBox),
                                             wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                             "NoConnectionsTimeout");
    layout.Place(noConnectionsTimeoutBox, 12, switchY, placeWidth - 24, -1);
    noConnectionsTimeoutBox->SetMaxSize(FrameDip(this, wxSize(placeWidth - 24, 13)));
    band->Bind(wxEVT_CHOICE, &MobileHotspotOptions::OnBandChosen, this);
    security->Bind(wxEVT_CHOICE, &MobileHotspotOptions::OnSecurityChosen, this);
    noConnectionsTimeoutBox->Bind(wxEVT_CHECKBOX, &MobileHotspotOptions::OnTimeoutClicked, this);
    page->Bind(wxEVT_SHOW, &MobileHotspotOptions::OnPageShown, this);
    Hide();
    Relabel();
}

// The page outlives this panel (its child) by a moment: the binding goes first.
MobileHotspotOptions::~MobileHotspotOptions() {
    GetParent()->Unbind(wxEVT_SHOW, &MobileHotspotOptions::OnPageShown, this);
}

void MobileHotspotOptions::Relabel() {
    box->SetLabelText(RowText(wavenest::rowMobileHotspotBox));
    bandLabel->SetLabelText(RowText(wavenest::rowBandLabel));
    securityLabel->SetLabelText(RowText(wavenest::rowSecurityLabel));
    noConnectionsTimeoutBox->SetLabelText(RowText(wavenest::rowNoConnectionsTimeoutBox));
    FillChoices();
}

void MobileHotspotOptions::ShowFacts(const wavenest::TetheringFacts& facts) {
    facts_ = facts;
    haveFacts_ = true;
    bands_ = wavenest::OfferedBands(facts);
    securities_ = wavenest::OfferedSecurities(facts);
    FillChoices();
    bandLabel->Show(!bands_.empty());
    band->Show(!bands_.empty());
    securityLabel->Show(!securities_.empty());
    security->Show(!securities_.empty());
    noConnectionsTimeoutBox->Show(facts.noConnectionsTimeout.has_value());
    noConnectionsTimeoutBox->SetValue(facts.noConnectionsTimeout.value_or(false));
    // Nothing this Windows offers: the page stays as it was.
    const bool anything = !bands_.empty() || !securities_.empty() || facts.noConnectionsTimeout.has_value();
    for (wxWindow* window : replaced_) window->Show(!anything);
    Show(anything);
}

// The offered choices in the current language, the one to apply selected.
void MobileHotspotOptions::FillChoices() {
    const auto remembered = [](const char* value) {
        return wavenest::ReadRegistryString(wavenest::productKey, value);
    };
    const auto chosenBand =
        wavenest::BandToApply(wavenest::RememberedBand(remembered(wavenest::valueMobileHotspotBand)), facts_);
    const auto chosenSecurity = wavenest::SecurityToApply(
        wavenest::RememberedSecurity(remembered(wavenest::valueMobileHotspotSecurity)), facts_);
    band->Clear();
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        band->Append(RowText(wavenest::BandRow(bands_[i])));
        if (chosenBand == bands_[i]) band->SetSelection(static_cast<int>(i));
    }
    security->Clear();
    for (std::size_t i = 0; i < securities_.size(); ++i) {
        security->Append(RowText(wavenest::SecurityRow(securities_[i])));
        if (chosenSecurity == securities_[i]) security->SetSelection(static_cast<int>(i));
    }
}

wavenest::TetheringAccessPoint MobileHotspotOptions::AccessPoint(const std::string& ssid,
                                                                 const std::string& passphrase) const {
    wavenest::TetheringAccessPoint accessPoint{ssid, passphrase, {}, {}};
    const int chosenBand = band->GetSelection();
    if (chosenBand >= 0 && static_cast<std::size_t>(chosenBand) < bands_.size())
        accessPoint.band = bands_[static_cast<std::size_t>(chosenBand)];
    const int chosenSecurity = security->GetSelection();
    if (chosenSecurity >= 0 && static_cast<std::size_t>(chosenSecurity) < securities_.size())
        accessPoint.security = securities_[static_cast<std::size_t>(chosenSecurity)];
    return accessPoint;
}

namespace {

void Remember(const char* value, const std::string& text) {
    // The key is made at start-up; made again here should it have gone since.
    (void)wavenest::RegistryKey::Create(wavenest::productKey, wavenest::RegistryAccess::full);
    wavenest::WriteRegistryString(wavenest::productKey, value, text);
}

}  // namespace

void MobileHotspotOptions::OnBandChosen(wxCommandEvent&) {
    const int chosen = band->GetSelection();
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= bands_.size()) return;
    Remember(wavenest::valueMobileHotspotBand, wavenest::RememberedText(bands_[static_cast<std::size_t>(chosen)]));
}

void MobileHotspotOptions::OnSecurityChosen(wxCommandEvent&) {
    const int chosen = security->GetSelection();
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= securities_.size()) return;
    Remember(wavenest::valueMobileHotspotSecurity,
             wavenest::RememberedText(securities_[static_cast<std::size_t>(chosen)]));
}

// The switch is the system's: changed there, then shown as the system has it
// now (a refusal leaves it as it was).
void MobileHotspotOptions::OnTimeoutClicked(wxCommandEvent&) {
    (void)wavenest::SetNoConnectionsTimeout(noConnectionsTimeoutBox->GetValue());
    ReadAgain();
}

void MobileHotspotOptions::OnPageShown(wxShowEvent& event) {
    event.Skip();
    if (event.IsShown() && haveFacts_) ReadAgain();
}

void MobileHotspotOptions::ReadAgain() {
    if (const auto facts = wavenest::QueryTethering(facts_.sharedConnection)) ShowFacts(*facts);
    else noConnectionsTimeoutBox->SetValue(facts_.noConnectionsTimeout.value_or(false));
}
