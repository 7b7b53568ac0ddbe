#pragma once
// The once-per-run look at the update centre over HTTPS, the opening of web
// addresses, and the dialog that offers a download.
#include <chrono>
#include <optional>
#include <string>

#include <wx/dialog.h>

#include "ui/dip_layout.h"

#include "update/update_centre.h"

class wxCheckBox;

namespace wavenest {

// At most this much of an answer is read; the rest is left unread.
inline constexpr std::size_t maximumAnswerBytes = 64 * 1024;

// The whole check, the probe included, ends within this time: the window
// waits for it.
inline constexpr std::chrono::seconds updateCheckTime{10};

// The update centre's address and the connectivity probe's: build settings
// (https:// addresses), which the environment variables
// WAVENEST_UPDATE_CENTRE_URL and WAVENEST_UPDATE_PROBE_URL replace when set,
// in a build with the test hooks only (system/test_hooks.h). Only such a setting
// can name a plain http:// address.
std::string UpdateCentreUrl();
std::string UpdateProbeUrl();

struct FetchSettings {
    std::chrono::steady_clock::time_point deadline;
    // Authorities trusted instead of the system's (a PEM file); empty for the system's.
    std::string authorityFile;
};

// The body of a GET of `url` (at most maximumAnswerBytes of it), or nothing
// when it cannot be fetched: an address IsWebAddress refuses, no connection,
// an untrusted certificate, an error answer, the deadline.
std::optional<std::string> FetchUrlText(const std::string& url, const FetchSettings& settings);

// Fetches the update centre and reads the line of `programVersion`, all
// within `allowed`. When the centre cannot be fetched the probe is asked, only
// to tell an absent network from an absent centre: its body is never read
// as an answer.
UpdateOffer ReadUpdateCentre(const std::string& centreUrl, const std::string& probeUrl,
                             const std::string& programVersion,
                             std::chrono::milliseconds allowed = updateCheckTime,
                             const std::string& authorityFile = {});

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
    DipLayout layout_;
};

}  // namespace wavenest
