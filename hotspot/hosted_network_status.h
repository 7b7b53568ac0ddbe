#pragma once
// Reading the hosted network's status and security output. The parsers only
// record what the output says and tell the window which picture to show; the
// window applies that to its controls.
#include <string>

#include "hotspot/client_table.h"

namespace wavenest {

// The values last parsed. A parse overwrites only the fields whose lines it
// finds, so values survive from earlier parses.
struct HotspotStatus {
    std::string ssid;
    bool ssidActive = false;
    std::string maxClients;
    std::string authentication;
    std::string cipher;
    std::string bssid;
    std::string channel;
    std::string clientCount;      // only taken while started
    std::string userSecurityKey;  // from the security output
};

// What the window must do after a status parse.
enum class HostedNetworkState {
    noStatusLine,  // e.g. an error message of netsh: leave the started/stopped picture alone
    started,       // hotspot running: HotspotState::running, Stop and Details enabled, "<ssid> is active"
    stopped,       // inputs and Start enabled, Stop and Details disabled, "No HotSpot is active"
};

// Parses "netsh wlan show hostednetwork" output as delivered by the command
// engine (each non-empty line followed by "\n"; text after the last "\n" is
// ignored). Rebuilds the MAC addresses of the client table (the ip fields are
// left alone); an output without a "Status" line leaves the table as it was.
// When the output holds several "Status" lines the last decides.
HostedNetworkState ParseHostedNetwork(const std::string& output, HotspotStatus& status,
                                      ClientTable& table);

// Parses "netsh wlan show hostednetwork setting=security" output into
// userSecurityKey. Returns whether a key line was found.
bool ParseSecurityKeys(const std::string& output, HotspotStatus& status);

}  // namespace wavenest
