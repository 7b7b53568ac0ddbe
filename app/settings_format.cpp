#include "app/settings_format.h"

#include <array>
#include <string_view>

#include "app/leading_number.h"
#include "app/no_case.h"

namespace wavenest {

namespace {

bool Storable(std::string_view text) {
    return text.find(settingsSeparator) == std::string_view::npos && text.find_first_of("\r\n") == std::string_view::npos;
}

void AppendField(std::string& line, std::string_view field) {
    line += field;
    line += settingsSeparator;
}

}  // namespace

std::string BuildSettingsLine(const SavedSettings& s) {
    std::string line;
    AppendField(line, Storable(s.networkName) ? s.networkName : std::string());
    AppendField(line, Storable(s.password) ? s.password : std::string());
    AppendField(line, Storable(s.sharedConnection) ? s.sharedConnection : std::string(autoConnectionField));
    for (int value : {s.remember, s.startWithProgram, s.language, s.updateCheck, s.keepActive, s.autoRefresh})
        AppendField(line, std::to_string(value));
    return line;
}

LoadedSettings ParseSettingsText(const std::string& fileText) {
    std::string_view line = fileText;
    line = line.substr(0, line.find_first_of("\r\n"));

    LoadedSettings loaded;
    constexpr std::string_view separator = settingsSeparator;
    int k = 1;
    for (std::size_t at = line.find(separator); at != std::string_view::npos && k <= 9;
         at = line.find(separator), ++k) {
        const std::string field(line.substr(0, at));
        line.remove_prefix(at + separator.size());
        const bool ticked = field == "1";
        switch (k) {
            case 1: loaded.networkName = field; break;
            case 2: loaded.password = field; break;
            case 3: loaded.sharedConnection = field; break;
            case 4: loaded.remember = ticked; break;
            case 5: loaded.startWithProgram = ticked; break;
            case 6: {
                const int language = LeadingNumber(field);
                loaded.language = language >= 0 && language <= 4 ? language : 0;
                break;
            }
            case 7: loaded.updateCheck = ticked; break;
            case 8: loaded.keepActive = ticked; break;
            case 9: loaded.autoRefresh = ticked; break;
        }
    }
    return loaded;
}

std::string EncodeSharedChoice(const std::vector<std::string>& items, int selected) {
    const int count = static_cast<int>(items.size());
    if (selected == 0 && count > 2) return autoConnectionField;
    if (selected == count - 1) return noConnectionField;
    if (selected < 0 || selected >= count) return {};
    return items[static_cast<std::size_t>(selected)];
}

int DecodeSharedChoice(const std::string& field, const std::vector<std::string>& items) {
    if (items.empty()) return -1;
    if (field == noConnectionField) return static_cast<int>(items.size()) - 1;
    if (field == autoConnectionField) return 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (EqualsNoCase(items[i], field)) return static_cast<int>(i);
    return 0;
}

}  // namespace wavenest
