#include "update/update_centre.h"

#include <string_view>
#include <vector>

#include "app/leading_number.h"
#include "app/no_case.h"
#include "app/utf16.h"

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
        // An address we would refuse to open is no offer at all.
        if (pieces.size() == 4 && LeadingNumber(pieces[1]) > 2 && IsWebAddress(std::string(pieces[3]))) {
            offer.updateAvailable = true;
            // Bytes that are not UTF-8 would make the whole About page unreadable.
            offer.newVersion = ValidUtf8(pieces[2]);
            offer.downloadUrl = pieces[3];
        }
        return offer;  // only the first key line is used
    }
    return {};
}

namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A host name of dot-separated labels (letters, digits, inner hyphens) or an
// IPv4 address, which has the same shape.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!IsAsciiLetterOrDigit(c) && c != '-') return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// "[...]" holding hexadecimal digits, colons and the dots of an embedded IPv4 tail.
bool IsBracketedIpv6(std::string_view host) {
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    const std::string_view inside = host.substr(1, host.size() - 2);
    if (inside.find(':') == std::string_view::npos) return false;
    for (char c : inside)
        if (!IsHexDigit(c) && c != ':' && c != '.') return false;
    return true;
}

bool IsPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Printable ASCII, less what could end or quote the address where it is
// handed on (quotes, angle brackets, backslash, backtick).
bool IsAddressCharacter(char c) {
    if (c <= ' ' || c >= 0x7f) return false;  // controls, space, DEL and every byte above ASCII
    return std::string_view("\"'<>\\`").find(c) == std::string_view::npos;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
    std::string_view rest = address;
    bool schemeFound = false;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (rest.size() >= scheme.size() && EqualsNoCase(rest.substr(0, scheme.size()), scheme)) {
            rest.remove_prefix(scheme.size());
            schemeFound = true;
            break;
        }
    }
    if (!schemeFound) return false;
    for (char c : rest)
        if (!IsAddressCharacter(c)) return false;

    // The authority runs to the path, query or fragment. A user part
    // ("https://trusted.example@elsewhere/") only serves to mislead a reader.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        if (!IsPort(authority.substr(colon + 1))) return false;
        host = authority.substr(0, colon);
    }
    return IsHostName(host) || IsBracketedIpv6(host);
}

}  // namespace wavenest
