#include "hotspot/hotspot_details.h"

#include "hotspot/arp_table.h"
#include "ui/language_table.h"

namespace wavenest {

namespace {
constexpr int rowDetailsWord = 114;
}

std::string DetailsTitle(int language, const std::string& ssid) {
    const std::string& word = LanguageText(language, rowDetailsWord);
    if (ClampLanguage(language) == languageEnglish) return ssid + " " + word;
    return word + " " + ssid;
}

std::array<DetailsRow, detailsRowCount> DetailsRows(const HotspotStatus& status, const std::string& scopeAddress,
                                                    const std::string& dhcpAddress,
                                                    const std::string& sharedConnection) {
    return {{
        {76, status.ssid},
        {77, status.maxClients},
        {78, status.authentication},
        {79, status.cipher},
        {80, ToUpperAscii(status.bssid)},
        {111, scopeAddress + " / " + dhcpAddress},
        {81, status.channel},
        {86, sharedConnection.empty() ? std::string("-") : sharedConnection},
        {82, status.userSecurityKey},
    }};
}

}  // namespace wavenest
