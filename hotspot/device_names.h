#pragma once
// Who a connected device is, for the Clients page's Device column: "Private
// address" for a locally administered (randomised) address, else the maker its
// MAC address's first three octets were assigned to (the makers table shipped
// in resources/), else nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wavenest {

inline constexpr const char* makersTableName = "makers.txt";

// The first three octets of a MAC address written as six hex pairs separated
// by ':' or '-' (any case); nothing for anything else.
std::optional<std::uint32_t> MacPrefix(std::string_view mac);

// The address's locally administered bit (bit 1 of the first octet) is set.
// False for a text that is not a MAC address.
bool IsLocallyAdministered(std::string_view mac);

class MakerTable {
public:
    // Lines of "name<TAB>PREFIX PREFIX ..." ('#' starts a comment). A line or
    // prefix that cannot be read is skipped; a prefix listed twice keeps its
    // first maker.
    static MakerTable FromText(std::string_view text);
    // The table in a file; an empty table when it is missing or unreadable.
    static MakerTable FromFile(const std::string& path);

    // The maker of the address's prefix, or nullptr; always nullptr for a
    // locally administered address, whatever prefix the table lists.
    const std::string* Find(std::string_view mac) const;
    std::size_t size() const { return prefixes_.size(); }

private:
    std::vector<std::string> names_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> prefixes_;  // prefix, name index; sorted
};

// The longest device name shown, in code points.
inline constexpr std::size_t longestDeviceName = 64;

// A name a Wi-Fi client sent for itself, made safe to show in the window and
// in a notice: every control character (Unicode Cc, and the line and
// paragraph separators) and every bidirectional control (U+061C, U+200E,
// U+200F, U+202A-U+202E, U+2066-U+2069) left out, so that a name can neither
// break lines nor turn the text around it; a byte that is not well-formed
// UTF-8 shown as U+FFFD; spaces at either end trimmed; and a name longer
// than longestDeviceName code points cut to one less and ended with "…".
// Empty when nothing showable is left.
std::string ShowableDeviceName(std::string_view sent);

// The Device column's text in `language`: row 121 "Private address" for a
// locally administered address, else the maker, else empty.
std::string DeviceText(const MakerTable& makers, std::string_view mac, int language);

}  // namespace wavenest
