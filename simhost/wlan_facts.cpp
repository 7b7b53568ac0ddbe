#include "simhost/wlan_facts.h"

namespace simhost {

namespace {

int Number(const Json& object, const char* key, int otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : otherwise;
}

}  // namespace

wavenest::HostedNetworkFacts WlanFactsOf(const Json& machine, std::int64_t nowMs) {
    wavenest::HostedNetworkFacts facts;
    facts.serviceRunning = Switch(machine, "serviceRunning");
    if (!facts.serviceRunning) return facts;
    facts.wirelessInterface = Switch(machine, "wirelessInterface");
    facts.hostedNetworkSupported = facts.wirelessInterface && Switch(machine, "hostedNetworkSupported");

    const auto found = machine.find("hostedNetwork");
    const Json& h = found != machine.end() && found->is_object() ? *found : Json::object();
    const std::string mode = Text(h, "mode");
    facts.configured = mode == "Allowed" || mode == "Disallowed";
    if (facts.configured) {
        // The tools print the same settings (netsh's own defaults).
        facts.ssid = Text(h, "ssid");
        facts.maxClients = Number(h, "maxClients", 100);
        facts.authentication = "WPA2-Personal";
        facts.cipher = "CCMP";
        facts.userSecurityKey = Text(h, "key");
        facts.hasUserKey = !facts.userSecurityKey.empty();
    }
    if (HostedNetworkStarted(machine)) {
        facts.phase = wavenest::HostedNetworkPhase::active;
        facts.bssid = Text(h, "bssid");
        facts.channel = Number(h, "channel", 11);
        for (const ClientView& client : AssociatedClients(machine, nowMs)) {
            facts.peers.push_back({client.mac, true});
            if (!client.ip.empty()) facts.neighbours.push_back({client.ip, client.mac});
        }
    } else if (HostedNetworkAvailable(machine)) {
        facts.phase = wavenest::HostedNetworkPhase::idle;
    }
    return facts;
}

}  // namespace simhost
