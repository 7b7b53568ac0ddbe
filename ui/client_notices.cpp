// A desktop notification when a device joins or leaves the running hotspot.
#include <wx/checkbox.h>
#include <wx/notifmsg.h>

#include <map>
#include <utility>

#include "app/constants.h"
#include "app/mac_address.h"
#include "system/system_operations.h"
#include "hotspot/client_changes.h"
#include "ui/WavenestMain.h"
#include "language/language_table.h"

// After a client refresh of the running hotspot: a notice for each device that
// came or went since the refresh before it.
void WavenestFrame::NoticeClientChanges() {
    std::vector<std::string> now = wavenest::ClientAddresses(hotspot.clientTable);
    std::map<std::string, std::string> names;
    for (int i = 0; i <= hotspot.clientTable.lastClientIndex && i < wavenest::clientSlots; ++i) {
        const wavenest::ConnectedClient& client = hotspot.clientTable.clients[static_cast<std::size_t>(i)];
        if (!client.name.empty()) names[client.mac] = client.name;
    }
    const std::map<std::string, std::string> namesBefore = std::exchange(noticedNames, names);
    const bool first = !noticedClients;
    const wavenest::ClientChanges changes =
        first ? wavenest::ClientChanges{} : wavenest::CompareClients(*noticedClients, now);
    noticedClients = std::move(now);
    if (first || !clientsPage->notifyBox->GetValue()) return;
    const auto notice = [&](const std::string& mac, bool joined) {
        const auto named = joined ? names.find(mac) : namesBefore.find(mac);
        const bool hasName = joined ? named != names.end() : named != namesBefore.end();
        const std::string device = hasName ? named->second : wavenest::NoticeDeviceName(Makers(), mac);
        const wxString title = wxString::FromUTF8(
            wavenest::ClientNoticeText(wavenest::currentLanguage, joined, device, hotspot.status.ssid));
        // The address tells two devices of one maker apart.
        const wxString message = wxString::FromUTF8(wavenest::ShownMac(mac));
        if (showNotice) {
            showNotice(title, message);
            return;
        }
        wxNotificationMessage shown(title, message, this);
        shown.Show();
    };
    for (const std::string& mac : changes.joined) notice(mac, true);
    for (const std::string& mac : changes.left) notice(mac, false);
}

void WavenestFrame::OnNotifyChecked(wxCommandEvent&) {
    // The key is made at start-up; made again here should it have gone since.
    (void)wavenest::RegistryKey::Create(wavenest::productKey, wavenest::RegistryAccess::full);
    wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueNotifyClients,
                                  clientsPage->notifyBox->GetValue() ? "1" : "0");
}

// On unless the registry says "0": a missing or unreadable value keeps the notices.
void WavenestFrame::LoadNotifySetting() {
    clientsPage->notifyBox->SetValue(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueNotifyClients) !=
                                     "0");
}
