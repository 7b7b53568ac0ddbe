#include "app/mac_address.h"

#include "app/no_case.h"

namespace wavenest {

std::optional<MacAddress> MacAddress::Parse(std::string_view text) {
    if (text.size() != textLength) return std::nullopt;
    const char separator = text[2];
    if (separator != ':' && separator != '-') return std::nullopt;
    std::array<std::uint8_t, octetCount> octets{};
    for (std::size_t i = 0; i < octetCount; ++i) {
        const std::size_t at = i * 3;
        if (i > 0 && text[at - 1] != separator) return std::nullopt;
        const int high = HexDigitValue(text[at]);
        const int low = HexDigitValue(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        octets[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return MacAddress(octets);
}

std::string MacAddress::Text(char separator, bool upper) const {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(textLength);
    for (std::size_t i = 0; i < octetCount; ++i) {
        if (i > 0) text += separator;
        text += digits[octets_[i] >> 4];
        text += digits[octets_[i] & 0x0F];
    }
    return text;
}

std::string MacAddress::Upper() const { return Text(':', true); }
std::string MacAddress::Lower() const { return Text(':', false); }
std::string MacAddress::Hyphenated() const { return Text('-', false); }

std::uint32_t MacAddress::Prefix() const {
    return static_cast<std::uint32_t>(octets_[0]) << 16 | static_cast<std::uint32_t>(octets_[1]) << 8 | octets_[2];
}

bool MacAddress::LocallyAdministered() const { return (octets_[0] & 0x02) != 0; }

std::string ShownMac(std::string_view text) {
    if (const auto mac = MacAddress::Parse(text)) return mac->Upper();
    return ToUpperAscii(std::string(text));
}

std::string MacKey(std::string_view text) {
    if (const auto mac = MacAddress::Parse(text)) return mac->Lower();
    return ToLowerAscii(std::string(text));
}

}  // namespace wavenest
