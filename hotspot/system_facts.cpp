#include "hotspot/system_facts.h"

#include <string_view>

#include "app/mac_address.h"
#include "system/system_operations.h"
#include "hotspot/arp_table.h"
#include "hotspot/english_keys.h"

namespace wavenest {

namespace {

std::optional<HostedNetworkFacts> FactsUnless(bool english, const FactsSource& facts) {
    if (english || !facts) return std::nullopt;
    return facts();
}

}  // namespace

FactsSource SystemFacts() { return QueryHostedNetworkFacts; }

HostedNetworkState StatusFromFacts(const HostedNetworkFacts& facts, HotspotStatus& status, ClientTable& table) {
    table.lastClientIndex = -1;
    if (facts.configured) {
        status.ssid = facts.ssid;
        status.maxClients = std::to_string(facts.maxClients);
        status.authentication = facts.authentication;
        status.cipher = facts.cipher;
    }
    status.ssidActive = facts.phase == HostedNetworkPhase::active;
    if (!status.ssidActive) return HostedNetworkState::stopped;

    status.bssid = facts.bssid;
    status.channel = std::to_string(facts.channel);
    status.clientCount = std::to_string(facts.peers.size());
    for (const HostedNetworkPeer& peer : facts.peers) {
        if (!peer.authenticated || table.lastClientIndex + 1 >= clientSlots) continue;
        ++table.lastClientIndex;
        table.clients[static_cast<std::size_t>(table.lastClientIndex)].mac = peer.mac;
    }
    return HostedNetworkState::started;
}

std::string ArpLinesFromFacts(const HostedNetworkFacts& facts) {
    std::string lines;
    for (const NeighbourAddress& neighbour : facts.neighbours) {
        // As arp prints it; an entry without an address reaches no client.
        const auto mac = MacAddress::Parse(neighbour.mac);
        if (!mac) continue;
        lines += "  " + neighbour.ip + "  " + mac->Hyphenated() + "  dynamic\n";
    }
    return lines;
}

DriverCheck CheckDriverOutput(const std::string& output, bool mayStartWirelessService, bool elevated,
                              const FactsSource& facts) {
    const bool english = HoldsEnglishKeys(ToolOutput::driverReport, output);
    const auto known = FactsUnless(english, facts);
    if (!known) {
        // Read by the English texts, a report in another language would say
        // "not supported", which nobody said.
        if (!english) return VerdictOnUnreadReport(elevated);
        return CheckDriverReport(output, mayStartWirelessService, elevated);
    }
    const DriverFindings findings{!known->serviceRunning, known->serviceRunning && !known->wirelessInterface,
                                  known->hostedNetworkSupported};
    return VerdictOnDriver(findings, mayStartWirelessService, elevated);
}

HostedNetworkState ReadHostedNetworkStatus(const std::string& output, HotspotStatus& status, ClientTable& table,
                                           const FactsSource& facts) {
    const auto known = FactsUnless(HoldsEnglishKeys(ToolOutput::hostedNetworkStatus, output), facts);
    return known ? StatusFromFacts(*known, status, table) : ParseHostedNetwork(output, status, table);
}

bool ReadSecurityKeys(const std::string& output, HotspotStatus& status, const FactsSource& facts) {
    const auto known = FactsUnless(HoldsEnglishKeys(ToolOutput::securitySettings, output), facts);
    if (!known) return ParseSecurityKeys(output, status);
    if (known->hasUserKey) status.userSecurityKey = known->userSecurityKey;
    return known->hasUserKey;
}

void MergeClientAddresses(const std::string& output, ClientTable& table, const FactsSource& facts) {
    const auto known = FactsUnless(HoldsEnglishKeys(ToolOutput::arpTable, output), facts);
    MergeArpTable(known ? ArpLinesFromFacts(*known) : output, table);
}

}  // namespace wavenest
