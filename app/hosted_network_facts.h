#pragma once
// What the system itself says about the wireless service, the adapter and the
// hosted network, asked through its programming interface rather than read
// from the tools' texts (which are printed in the display language).
#include <string>
#include <vector>

namespace wavenest {

enum class HostedNetworkPhase {
    unavailable,  // disallowed, or the adapter cannot host
    idle,         // allowed, not started
    active,       // started
};

struct HostedNetworkPeer {
    std::string mac;  // lower case with colons
    bool authenticated = false;
};

struct NeighbourAddress {
    std::string ip;   // IPv4, dotted
    std::string mac;  // lower case with colons
};

struct HostedNetworkFacts {
    bool serviceRunning = false;    // the wireless service answers
    bool wirelessInterface = false;  // at least one wireless interface
    bool hostedNetworkSupported = false;
    HostedNetworkPhase phase = HostedNetworkPhase::unavailable;

    bool configured = false;  // the hosted network has settings (a name)
    std::string ssid;
    int maxClients = 0;
    std::string authentication;  // English names, as netsh prints them: "WPA2-Personal"
    std::string cipher;          // "CCMP"

    // Only while active.
    std::string bssid;  // lower case with colons
    int channel = 0;
    std::vector<HostedNetworkPeer> peers;

    bool hasUserKey = false;
    std::string userSecurityKey;

    // The neighbour table of the hosted network's adapter (the clients' addresses).
    std::vector<NeighbourAddress> neighbours;
};

// The names netsh gives the documented authentication and cipher codes of the
// wireless interface; "Unknown" for codes it does not name.
std::string AuthenticationName(unsigned long code);
std::string CipherName(unsigned long code);

}  // namespace wavenest
