#include "hotspot/device_names.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/mac_address.h"
#include "app/no_case.h"
#include "language/language_table.h"
#include "language/text_rows.h"

namespace wavenest {

namespace {

// A name longer than this is not one the registry gives: the line is damaged.
constexpr std::size_t longestName = 200;

std::optional<std::uint32_t> PrefixWord(std::string_view word) {
    if (word.size() != 6) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : word) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace

std::optional<std::uint32_t> MacPrefix(std::string_view mac) {
    const auto address = MacAddress::Parse(mac);
    if (!address) return std::nullopt;
    return address->Prefix();
}

bool IsLocallyAdministered(std::string_view mac) {
    const auto address = MacAddress::Parse(mac);
    return address && address->LocallyAdministered();
}

MakerTable MakerTable::FromText(std::string_view text) {
    MakerTable table;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (line.empty() || line.front() == '#' || tab == std::string_view::npos || tab == 0 ||
            tab > longestName)
            continue;
        const auto nameIndex = static_cast<std::uint32_t>(table.names_.size());
        bool any = false;
        std::string_view words = line.substr(tab + 1);
        while (!words.empty()) {
            const std::size_t space = std::min(words.find(' '), words.size());
            if (const auto prefix = PrefixWord(words.substr(0, space))) {
                table.prefixes_.emplace_back(*prefix, nameIndex);
                any = true;
            }
            words.remove_prefix(std::min(space + 1, words.size()));
        }
        if (any) table.names_.emplace_back(line.substr(0, tab));
    }
    // Stable: of a prefix listed twice, the first line's maker stays first.
    std::stable_sort(table.prefixes_.begin(), table.prefixes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    table.prefixes_.erase(std::unique(table.prefixes_.begin(), table.prefixes_.end(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; }),
                          table.prefixes_.end());
    return table;
}

MakerTable MakerTable::FromFile(const std::string& path) {
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    if (!in) return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return FromText(text);
}

const std::string* MakerTable::Find(std::string_view mac) const {
    // The registry still lists old assignments with the local bit set, but a
    // locally administered address is made up by its device, never a maker's.
    if (IsLocallyAdministered(mac)) return nullptr;
    const auto prefix = MacPrefix(mac);
    if (!prefix) return nullptr;
    const auto at = std::lower_bound(prefixes_.begin(), prefixes_.end(), *prefix,
                                     [](const auto& entry, std::uint32_t value) { return entry.first < value; });
    if (at == prefixes_.end() || at->first != *prefix) return nullptr;
    return &names_[at->second];
}

std::string DeviceText(const MakerTable& makers, std::string_view mac, int language) {
    if (IsLocallyAdministered(mac)) return LanguageText(language, rowPrivateAddress);
    if (const std::string* maker = makers.Find(mac)) return *maker;
    return {};
}

}  // namespace wavenest
