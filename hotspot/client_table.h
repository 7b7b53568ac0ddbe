#pragma once
// The devices associated with the hotspot: MAC addresses come from the hosted
// network's status output, IP addresses from the ARP table; or all of it,
// names too, from the Mobile hotspot's facts.
#include <array>
#include <string>
#include <utility>

namespace wavenest {

struct ConnectedClient {
    // Written as {ip, mac} where no name is known.
    ConnectedClient(std::string ip_ = {}, std::string mac_ = {}, std::string name_ = {})
        : ip(std::move(ip_)), mac(std::move(mac_)), name(std::move(name_)) {}

    std::string ip;   // one address, or several joined by " / "; kept across rebuilds
    std::string mac;  // lower case with colons, as netsh prints it
    std::string name;  // the device's own name, where the system tells it (the Mobile hotspot does)
};

inline constexpr int clientSlots = 100;

struct ClientTable {
    std::array<ConnectedClient, clientSlots> clients{};
    int lastClientIndex = -1;  // -1: empty
};

}  // namespace wavenest
