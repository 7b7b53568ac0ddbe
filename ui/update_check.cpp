#include "ui/update_check.h"

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/constants.h"
#include "system/test_hooks.h"
#include "system/system_operations.h"
#include "language/language_table.h"
#include "language/text_rows.h"
#include "update/web_fetch.h"

#ifndef WAVENEST_UPDATE_CENTRE_URL
#define WAVENEST_UPDATE_CENTRE_URL "https://wavenest.example/wavenest/updatescenter.txt"
#endif
#ifndef WAVENEST_UPDATE_PROBE_URL
#define WAVENEST_UPDATE_PROBE_URL "https://wavenest.example/robots.txt"
#endif

namespace wavenest {

namespace {

std::string FromEnvironmentOr(const char* name, const char* fallback) {
    return TestHookValue(name).value_or(fallback);
}

wxString Row(int row) { return wxString::FromUTF8(Text(row)); }

}  // namespace

std::string UpdateCentreUrl() { return FromEnvironmentOr("WAVENEST_UPDATE_CENTRE_URL", WAVENEST_UPDATE_CENTRE_URL); }

std::string UpdateProbeUrl() { return FromEnvironmentOr("WAVENEST_UPDATE_PROBE_URL", WAVENEST_UPDATE_PROBE_URL); }

std::optional<std::string> FetchUrlText(const std::string& url, const FetchSettings& settings) {
    if (!IsWebAddress(url)) return std::nullopt;
    return FetchWebBody(url, {settings.deadline, maximumAnswerBytes, settings.authorityFile});
}

UpdateOffer ReadUpdateCentre(const std::string& centreUrl, const std::string& probeUrl,
                             const std::string& programVersion, std::chrono::milliseconds allowed,
                             const std::string& authorityFile) {
    const FetchSettings settings{std::chrono::steady_clock::now() + allowed, authorityFile};
    if (const auto text = FetchUrlText(centreUrl, settings)) return ParseUpdateCentre(*text, programVersion);
    // Whether the probe answers or not, there is no offer and nothing to say.
    FetchUrlText(probeUrl, settings);
    return {};
}

bool OpenWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    wxLogNull quiet;  // a failure to open is not reported
    return wxLaunchDefaultBrowser(wxString::FromUTF8(address));
}

UpdateDialog::UpdateDialog(wxWindow* parent, const std::string& newVersion, const std::string& downloadUrl)
    : newVersion_(newVersion), downloadUrl_(downloadUrl) {
    Create(parent, 3, Row(rowUpdateConfirmation), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxCLIP_CHILDREN, "dialogBox");
    auto* message = new wxStaticText(this, wxID_ANY, Row(rowNewVersionQuestion), wxDefaultPosition, wxDefaultSize,
                                     wxST_NO_AUTORESIZE, "ID_STATICTEXT1");
    message->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    layout_.Place(message, 16, 24, 264, 48);
    dontShow_ = new wxCheckBox(this, wxID_ANY, Row(rowDontShowAgain), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "ID_CHECKBOX1");
    layout_.Place(dontShow_, 72, 80, 208, 16);
    dontShow_->SetValue(false);
    auto* yes = new wxButton(this, wxID_ANY, Row(rowYes), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             "ID_BUTTON2");
    layout_.Place(yes, 128, 104);
    auto* no = new wxButton(this, wxID_ANY, Row(rowNo), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "ID_BUTTON1");
    layout_.Place(no, 200, 104);
    layout_.Hold(this, wxSize(287, 135));
    yes->Bind(wxEVT_BUTTON, &UpdateDialog::OnYes, this);
    no->Bind(wxEVT_BUTTON, &UpdateDialog::OnNo, this);
    Bind(wxEVT_CLOSE_WINDOW, &UpdateDialog::OnClose, this);
    if (parent) CentreOnParent();
}

UpdateDialog::~UpdateDialog() {
    if (dontShow_ && dontShow_->GetValue()) WriteRegistryString(productKey, valueShowUpdateDialog, "0");
}

void UpdateDialog::OnYes(wxCommandEvent&) {
    OpenWebAddress(downloadUrl_);
    Destroy();
}

void UpdateDialog::OnNo(wxCommandEvent&) { Destroy(); }

void UpdateDialog::OnClose(wxCloseEvent&) { Destroy(); }

}  // namespace wavenest
