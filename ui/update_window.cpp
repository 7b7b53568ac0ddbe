// The update check as the window shows it, and the About page's links.
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>

#include "app/constants.h"
#include "ui/WavenestMain.h"
#include "ui/update_check.h"
#include "language/text_rows.h"
#include "system/system_operations.h"
#include "update/link_policy.h"
#include "ui/window_text.h"

void WavenestFrame::RunUpdateCheck() {
    // The tick has cleared checkForUpdates already, so nothing can start a
    // second check; the fetch is bounded by the check's one deadline.
    if (settingsPage->updateCheckBox->GetValue()) {
        const wavenest::UpdateOffer offer = [this] {
            const WaitScope waiting(*this);
            return wavenest::ReadUpdateCentre(wavenest::UpdateCentreUrl(), wavenest::UpdateProbeUrl(),
                                              wavenest::programVersion);
        }();
        if (CloseRequested()) return;
        if (offer.updateAvailable) updateOffer = offer;
    }
    if (!updateOffer.updateAvailable) return;
    FillAboutPage();
    if (settings.showUpdateDialog) {
        auto* dialog = new wavenest::UpdateDialog(this, updateOffer.newVersion, updateOffer.downloadUrl,
                                                  [this](const std::string& url) { OpenLink(url); });
        dialog->Show();
    }
}

// Opens the clicked address in the browser; the About page itself stays.
void WavenestFrame::OnAboutLinkClicked(wxHtmlLinkEvent& event) { OpenLink(event.GetLinkInfo().GetHref().utf8_string()); }

// A link the program may not open is not opened, and the person is told why.
void WavenestFrame::OpenLink(const std::string& address) {
    if (!wavenest::IsOpenableLink(address)) {
        ShowMessageBox(RowText(wavenest::rowLinkNotOpened), RowText(wavenest::rowMessage));
        return;
    }
    wavenest::OpenLinkAsUser(address);
}
