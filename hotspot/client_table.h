#pragma once
// The devices associated with the hotspot: MAC addresses come from the hosted
// network's status output, IP addresses from the ARP table.
#include <array>
#include <string>

namespace wavenest {

struct ConnectedClient {
    std::string ip;   // one address, or several joined by " / "; kept across rebuilds
    std::string mac;  // lower case with colons, as netsh prints it
};

inline constexpr int clientSlots = 100;

struct ClientTable {
    std::array<ConnectedClient, clientSlots> clients{};
    int lastClientIndex = -1;  // -1: empty
};

}  // namespace wavenest
