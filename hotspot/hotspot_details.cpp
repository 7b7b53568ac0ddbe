#include "hotspot/hotspot_details.h"

#include "app/mac_address.h"
#include "language/language_table.h"
#include "language/text_rows.h"

namespace wavenest {

std::string DetailsTitle(int language, const std::string& ssid) {
    const std::string& word = LanguageText(language, rowDetailsWord);
    if (ClampLanguage(language) == languageEnglish) return ssid + " " + word;
    return word + " " + ssid;
}

std::array<DetailsRow, detailsRowCount> DetailsRows(const HotspotStatus& status, const std::string& scopeAddress,
                                                    const std::string& dhcpAddress,
                                                    const std::string& sharedConnection) {
    return {{
        {rowDetailsSsid, status.ssid},
        {rowDetailsMaxClients, status.maxClients},
        {rowDetailsAuthentication, status.authentication},
        {rowDetailsCipher, status.cipher},
        {rowDetailsBssid, ShownMac(status.bssid)},
        {rowDetailsAddresses, scopeAddress + " / " + dhcpAddress},
        {rowDetailsChannel, status.channel},
        {rowDetailsSharedConnection, sharedConnection.empty() ? std::string("-") : sharedConnection},
        {rowDetailsUserKey, status.userSecurityKey},
    }};
}

}  // namespace wavenest
