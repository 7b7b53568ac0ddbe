#include "update/update_check.h"

#include <cstdlib>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/protocol/http.h>
#include <wx/stattext.h>
#include <wx/stream.h>
#include <wx/url.h>
#include <wx/utils.h>

#include "app/constants.h"
#include "app/system_operations.h"
#include "ui/language_table.h"

#ifndef WAVENEST_UPDATE_CENTRE_URL
#define WAVENEST_UPDATE_CENTRE_URL "http://wavenest.example/wavenest/updatescenter.txt"
#endif
#ifndef WAVENEST_UPDATE_PROBE_URL
#define WAVENEST_UPDATE_PROBE_URL "http://wavenest.example/robots.txt"
#endif

namespace wavenest {

namespace {

constexpr int fetchTimeoutSeconds = 15;

std::string FromEnvironmentOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(fallback);
}

wxString Row(int row) { return wxString::FromUTF8(Text(row)); }

}  // namespace

std::string UpdateCentreUrl() { return FromEnvironmentOr("WAVENEST_UPDATE_CENTRE_URL", WAVENEST_UPDATE_CENTRE_URL); }

std::string UpdateProbeUrl() { return FromEnvironmentOr("WAVENEST_UPDATE_PROBE_URL", WAVENEST_UPDATE_PROBE_URL); }

std::optional<std::string> FetchUrlText(const std::string& url) {
    // The toolkit's URL class also speaks ftp and file: only web addresses go out.
    if (!IsWebAddress(url)) return std::nullopt;
    wxLogNull quiet;  // failures are silent
    wxURL address(wxString::FromUTF8(url));
    if (address.GetError() != wxURL_NOERR) return std::nullopt;
    auto* http = wxDynamicCast(&address.GetProtocol(), wxHTTP);
    if (!http) return std::nullopt;
    http->SetTimeout(fetchTimeoutSeconds);
    std::unique_ptr<wxInputStream> in(address.GetInputStream());
    if (!in || !in->IsOk()) return std::nullopt;
    const int status = http->GetResponse();
    if (status < 200 || status > 299) return std::nullopt;

    std::string body;
    char buffer[4096];
    while (body.size() < maximumAnswerBytes) {
        const std::size_t want = std::min(sizeof buffer, maximumAnswerBytes - body.size());
        in->Read(buffer, want);
        const std::size_t got = in->LastRead();
        body.append(buffer, got);
        if (got == 0 || in->Eof()) break;
        if (in->GetLastError() != wxSTREAM_NO_ERROR) return std::nullopt;
    }
    return body;
}

UpdateOffer ReadUpdateCentre(const std::string& centreUrl, const std::string& probeUrl,
                             const std::string& programVersion) {
    auto text = FetchUrlText(centreUrl);
    if (!text) text = FetchUrlText(probeUrl);
    if (!text) return {};
    return ParseUpdateCentre(*text, programVersion);
}

bool OpenWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    wxLogNull quiet;  // a failure to open is not reported
    return wxLaunchDefaultBrowser(wxString::FromUTF8(address));
}

UpdateDialog::UpdateDialog(wxWindow* parent, const std::string& newVersion, const std::string& downloadUrl)
    : newVersion_(newVersion), downloadUrl_(downloadUrl) {
    Create(parent, 3, Row(92), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxCLIP_CHILDREN, "dialogBox");
    SetClientSize(wxSize(287, 135));
    auto* message = new wxStaticText(this, wxID_ANY, Row(91), wxPoint(16, 24), wxSize(264, 48),
                                     wxST_NO_AUTORESIZE, "ID_STATICTEXT1");
    message->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    dontShow_ = new wxCheckBox(this, wxID_ANY, Row(96), wxPoint(72, 80), wxSize(208, 16), 0, wxDefaultValidator,
                               "ID_CHECKBOX1");
    dontShow_->SetValue(false);
    auto* yes = new wxButton(this, wxID_ANY, Row(97), wxPoint(128, 104), wxDefaultSize, 0, wxDefaultValidator,
                             "ID_BUTTON2");
    auto* no = new wxButton(this, wxID_ANY, Row(98), wxPoint(200, 104), wxDefaultSize, 0, wxDefaultValidator,
                            "ID_BUTTON1");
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
