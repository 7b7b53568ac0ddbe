#include "hotspot/client_changes.h"

#include <algorithm>
#include <set>

#include "app/mac_address.h"
#include "language/language_table.h"
#include "language/text_rows.h"

namespace wavenest {

namespace {

// The addresses of `from` missing from `other`, each once, in `from`'s order.
std::vector<std::string> Missing(const std::vector<std::string>& from, const std::vector<std::string>& other) {
    std::set<std::string> present, seen;
    for (const std::string& mac : other) present.insert(MacKey(mac));
    std::vector<std::string> out;
    for (const std::string& mac : from) {
        const std::string key = MacKey(mac);
        if (!present.count(key) && seen.insert(key).second) out.push_back(mac);
    }
    return out;
}

}  // namespace

std::vector<std::string> ClientAddresses(const ClientTable& table) {
    std::vector<std::string> out;
    const int last = std::min(table.lastClientIndex, clientSlots - 1);
    for (int i = 0; i <= last; ++i) out.push_back(table.clients[static_cast<std::size_t>(i)].mac);
    return out;
}

ClientChanges CompareClients(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    return {Missing(now, before), Missing(before, now)};
}

std::string NoticeDeviceName(const MakerTable& makers, const std::string& mac) {
    if (const std::string* maker = makers.Find(mac)) return *maker;
    return ShownMac(mac);
}

std::string ClientNoticeText(int language, bool joined, const std::string& device, const std::string& network) {
    const std::string& pattern = LanguageText(language, joined ? rowJoined : rowLeft);
    static const std::string deviceField = "{device}", networkField = "{network}";
    std::string out;
    for (std::size_t at = 0; at < pattern.size();) {
        if (pattern.compare(at, deviceField.size(), deviceField) == 0) {
            out += device;
            at += deviceField.size();
        } else if (pattern.compare(at, networkField.size(), networkField) == 0) {
            out += network;
            at += networkField.size();
        } else {
            out += pattern[at++];
        }
    }
    return out;
}

}  // namespace wavenest
