#pragma once
// The once-per-run look at the update centre over HTTP, the opening of web
// addresses, and the dialog that offers a download.
#include <optional>
#include <string>

#include <wx/dialog.h>

#include "update/update_centre.h"

class wxCheckBox;

namespace wavenest {

// At most this much of an answer is read; the rest is left unread.
inline constexpr std::size_t maximumAnswerBytes = 64 * 1024;

// The update centre's address and the connectivity probe's: build settings,
// which the environment variables WAVENEST_UPDATE_CENTRE_URL and
// WAVENEST_UPDATE_PROBE_URL replace when set.
std::string UpdateCentreUrl();
std::string UpdateProbeUrl();

// The body of an HTTP GET of `url` (at most maximumAnswerBytes of it), or
// nothing when it cannot be fetched: an address that is not http://, no
// connection, an error answer, a time-out.
std::optional<std::string> FetchUrlText(const std::string& url);

// Fetches the update centre (the probe when the centre cannot be fetched) and
// reads the line of `programVersion`.
UpdateOffer ReadUpdateCentre(const std::string& centreUrl, const std::string& probeUrl,
                             const std::string& programVersion);

// Opens an http:// or https:// address in the default browser, without
// waiting. Any other address is ignored (false).
bool OpenWebAddress(const std::string& address);

// The modeless update dialog. It keeps the offer's address; Yes opens it, No
// and the close box dismiss it. Whenever it is destroyed with "Don't show
// this message any more" ticked, it records "ShowUpdateDialog" = "0".
class UpdateDialog : public wxDialog {
public:
    UpdateDialog(wxWindow* parent, const std::string& newVersion, const std::string& downloadUrl);
    ~UpdateDialog() override;

    wxCheckBox* DontShowAgain() const { return dontShow_; }

private:
    void OnYes(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    std::string newVersion_;
    std::string downloadUrl_;
    wxCheckBox* dontShow_ = nullptr;
};

}  // namespace wavenest
