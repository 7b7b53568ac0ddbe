#pragma once
// A device's MAC address as a value: six octets, whichever way a tool wrote
// them. netsh and the system's WLAN and tethering interfaces give colons,
// "arp -a" gives hyphens, any of them may use either case; two writings of
// one address are one value, and the window shows it one way.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wavenest {

class MacAddress {
public:
    static constexpr std::size_t octetCount = 6;
    static constexpr std::size_t textLength = 17;  // six hex pairs and five separators

    // Six hex pairs joined by ':' or by '-' (one separator throughout, digits
    // in any case); nothing for any other text.
    static std::optional<MacAddress> Parse(std::string_view text);
    explicit MacAddress(const std::array<std::uint8_t, octetCount>& octets) : octets_(octets) {}

    std::string Upper() const;       // "8C:85:90:12:34:56": how the window shows it
    std::string Lower() const;       // "8c:85:90:12:34:56": how netsh prints it and the client table keeps it
    std::string Hyphenated() const;  // "8c-85-90-12-34-56": how "arp -a" prints it

    // The first three octets, the part a maker is assigned.
    std::uint32_t Prefix() const;
    // Bit 1 of the first octet: an address its device made up (a randomised one).
    bool LocallyAdministered() const;

    bool operator==(const MacAddress&) const = default;
    auto operator<=>(const MacAddress&) const = default;

private:
    std::string Text(char separator, bool upper) const;

    std::array<std::uint8_t, octetCount> octets_{};
};

// A text the window shows as an address: its upper-case form when it reads as
// one, else the text with its letters a-z in upper case.
std::string ShownMac(std::string_view text);

// The key two writings of one address share: the lower-case form when the
// text reads as an address, else the text with its letters A-Z in lower case.
std::string MacKey(std::string_view text);

}  // namespace wavenest
