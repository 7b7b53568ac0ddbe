#pragma once
// The hosted network's settings as the wireless programming interface changes
// them (WlanHostedNetworkSetProperty, WlanHostedNetworkSetSecondaryKey): the
// same state that netsh's "set hostednetwork" writes, so that the tools and
// the interface agree. Used by the simulated system operations on Linux and
// by the simulated wlanapi.dll under Wine. Each change writes a journal line
// of its own, with the error code as its exit status; a key is never in it.
#include <string>

namespace simhost {

// Win32 error codes and WLAN_HOSTED_NETWORK_REASON values the changes give.
inline constexpr unsigned wlanErrorSuccess = 0;
inline constexpr unsigned wlanErrorAccessDenied = 5;
inline constexpr unsigned wlanErrorInvalidParameter = 87;
inline constexpr unsigned wlanErrorServiceNotActive = 1062;
inline constexpr unsigned wlanErrorBadConfiguration = 1610;  // no machine to change
inline constexpr int wlanReasonSuccess = 0;
inline constexpr int wlanReasonBadParameters = 2;
inline constexpr int wlanReasonElevationRequired = 5;

struct WlanChange {
    unsigned error = wlanErrorSuccess;
    int reason = wlanReasonSuccess;
};

// wlan_hosted_network_opcode_enable: the mode allowed or disallowed (a
// disallowed network stops). Needs an elevated caller.
WlanChange WlanSetHostedNetworkEnabled(const std::string& dir, bool enabled);

// wlan_hosted_network_opcode_connection_settings: the name (1 to 32 bytes)
// and the most peers (at least 1).
WlanChange WlanSetHostedNetworkConnection(const std::string& dir, const std::string& ssid, unsigned maxPeers);

// The secondary key: a pass phrase of 8 to 63 printable ASCII characters
// (without its closing NUL), or 32 bytes of binary key, kept (persistent) or
// for the next start only. An empty key removes it.
WlanChange WlanSetHostedNetworkKey(const std::string& dir, const std::string& key, bool passPhrase, bool persistent);

}  // namespace simhost
