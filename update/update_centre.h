#pragma once
// Reading the update centre's answer, and the two guards for what it hands
// us: only web addresses are ever opened, and its texts go into the About
// page escaped.
#include <string>

namespace wavenest {

inline constexpr const char* updateCentreKeyPrefix = "# WNH_App";

struct UpdateOffer {
    bool updateAvailable = false;
    std::string newVersion;
    std::string downloadUrl;
};

// The update centre file: lines end with LF (a CR before it stays part of the
// line; a last line without LF is not read). The first line holding
// "# WNH_App" + programVersion is used, split into fields each ended by
// "-->": the key, the update level, the new version, the download address.
// A level above 2 announces the update, provided the line holds both the
// version and an address IsWebAddress accepts; otherwise there is no update.
// The version's bytes that are not UTF-8 each read as U+FFFD.
UpdateOffer ParseUpdateCentre(const std::string& text, const std::string& programVersion);

// True only for a well-formed http:// or https:// address (scheme in any
// case): a host name, IPv4 or bracketed IPv6 host, an optional port, no user
// part, and nothing but printable ASCII without spaces, quotes, angle
// brackets, backslashes or backticks.
bool IsWebAddress(const std::string& address);

}  // namespace wavenest
