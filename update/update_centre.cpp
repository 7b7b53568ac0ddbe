#include "update/update_centre.h"

#include <string_view>
#include <vector>

#include "app/leading_number.h"
#include "app/no_case.h"

namespace wavenest {

UpdateOffer ParseUpdateCentre(const std::string& text, const std::string& programVersion) {
    const std::string key = updateCentreKeyPrefix + programVersion;
    const std::string_view all = text;
    std::size_t start = 0;
    for (std::size_t end = all.find('\n'); end != std::string_view::npos; end = all.find('\n', start)) {
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (line.find(key) == std::string_view::npos) continue;

        // Only pieces ended by "-->" count; text after the last one is ignored.
        constexpr std::string_view separator = "-->";
        std::vector<std::string_view> pieces;
        for (std::size_t at = line.find(separator); at != std::string_view::npos && pieces.size() < 4;
             at = line.find(separator)) {
            pieces.push_back(line.substr(0, at));
            line.remove_prefix(at + separator.size());
        }
        UpdateOffer offer;
        if (pieces.size() == 4 && LeadingNumber(pieces[1]) > 2) {
            offer.updateAvailable = true;
            offer.newVersion = pieces[2];
            offer.downloadUrl = pieces[3];
        }
        return offer;  // only the first key line is used
    }
    return {};
}

bool IsWebAddress(const std::string& address) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (address.size() > scheme.size() && EqualsNoCase(std::string_view(address).substr(0, scheme.size()), scheme))
            return true;
    }
    return false;
}

}  // namespace wavenest
