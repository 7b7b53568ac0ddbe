#include "hotspot/hosted_network_status.h"

#include <string_view>
#include <utility>

#include "app/leading_number.h"
#include "hotspot/output_lines.h"

namespace wavenest {

namespace {

bool Has(std::string_view line, std::string_view key) { return line.find(key) != std::string_view::npos; }

// netsh prints the name in quotation marks: drop the colon, the space, the
// opening mark and the last character (the closing mark).
std::string QuotedNameAfterColon(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon + 3 >= line.size()) return {};
    return std::string(line.substr(colon + 3, line.size() - 1 - (colon + 3)));
}

// The station's MAC address is printed before the word "Authenticated": the
// 17 characters that begin two places before the first colon. A line without
// room for them holds no address.
bool MacBeforeFirstColon(std::string_view line, std::string& mac) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    const std::size_t start = colon - 2;
    if (start + 17 > line.size()) return false;
    mac.assign(line.substr(start, 17));
    return true;
}

}  // namespace

HostedNetworkState ParseHostedNetwork(const std::string& output, HotspotStatus& status,
                                      ClientTable& table) {
    // Rebuilt aside: an output without a status (one of netsh's refusals)
    // says nothing of the clients, and the table stays as it was.
    ClientTable parsed = table;
    parsed.lastClientIndex = -1;
    HostedNetworkState state = HostedNetworkState::noStatusLine;
    bool started = false;
    bool hasClients = false;

    ForEachCompleteLine(output, [&](std::string_view line) {
        if (Has(line, "SSID name")) {
            status.ssid = QuotedNameAfterColon(line);
        } else if (Has(line, "Max number of clients")) {
            status.maxClients = AfterFirstColon(line);
        } else if (Has(line, "Authentication")) {
            status.authentication = AfterFirstColon(line);
        } else if (Has(line, "Cipher")) {
            status.cipher = AfterFirstColon(line);
        } else if (Has(line, "Status")) {
            started = AfterFirstColon(line) == "Started";
            status.ssidActive = started;
            state = started ? HostedNetworkState::started : HostedNetworkState::stopped;
        } else if (Has(line, "BSSID")) {
            status.bssid = AfterFirstColon(line);
        } else if (Has(line, "Channel")) {
            status.channel = AfterFirstColon(line);
        } else if (Has(line, "Number of clients")) {
            if (started) {
                status.clientCount = AfterFirstColon(line);
                if (LeadingNumber(status.clientCount) > 0) hasClients = true;
            }
        }

        if (Has(line, "Authenticated") && started && hasClients &&
            parsed.lastClientIndex + 1 < clientSlots) {
            std::string mac;
            if (MacBeforeFirstColon(line, mac)) {
                ++parsed.lastClientIndex;
                parsed.clients[static_cast<std::size_t>(parsed.lastClientIndex)].mac = std::move(mac);
            }
        }
    });
    if (state != HostedNetworkState::noStatusLine) table = std::move(parsed);
    return state;
}

bool ParseSecurityKeys(const std::string& output, HotspotStatus& status) {
    bool found = false;
    ForEachCompleteLine(output, [&](std::string_view line) {
        if (Has(line, "User security key  ") && !Has(line, "System security key")) {
            status.userSecurityKey = AfterFirstColon(line);
            found = true;
        }
    });
    return found;
}

}  // namespace wavenest
