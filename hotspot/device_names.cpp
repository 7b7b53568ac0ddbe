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

constexpr char32_t replacementCharacter = 0xFFFD;

// The code point at text[i] and its length in bytes; U+FFFD for one byte
// that does not start a well-formed sequence (overlong forms, surrogates and
// values past U+10FFFF included).
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = (lead >> 5) == 0x06 ? 2 : (lead >> 4) == 0x0E ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() - i < length) return {replacementCharacter, 1};
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) >> 6) != 0x02) return {replacementCharacter, 1};
        value = (value << 6) | (byte(k) & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {replacementCharacter, 1};
    return {value, length};
}

bool Unshowable(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||       // Cc
           c == 0x2028 || c == 0x2029 ||                   // line and paragraph separators
           c == 0x061C || c == 0x200E || c == 0x200F ||    // bidirectional marks
           (c >= 0x202A && c <= 0x202E) ||                 // embeddings and overrides
           (c >= 0x2066 && c <= 0x2069);                   // isolates
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ShowableDeviceName(std::string_view sent) {
    std::vector<char32_t> kept;
    for (std::size_t i = 0; i < sent.size();) {
        const auto [c, length] = NextCodePoint(sent, i);
        i += length;
        if (!Unshowable(c)) kept.push_back(c);
    }
    const auto space = [](char32_t c) { return c == U' ' || c == 0xA0 || c == 0x3000; };
    std::size_t first = 0, last = kept.size();
    while (first < last && space(kept[first])) ++first;
    while (last > first && space(kept[last - 1])) --last;
    const bool cut = last - first > longestDeviceName;
    if (cut) last = first + longestDeviceName - 1;
    std::string out;
    for (std::size_t k = first; k < last; ++k) AppendUtf8(out, kept[k]);
    if (cut) out += "\xE2\x80\xA6";  // U+2026, the ellipsis
    return out;
}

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
