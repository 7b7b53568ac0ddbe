#include "hotspot/arp_table.h"

#include <string_view>
#include <vector>

#include "app/mac_address.h"
#include "hotspot/output_lines.h"
#include "network/ip_configuration.h"

namespace wavenest {

namespace {

// The first two space-separated words of the line; the second counts only
// when a space follows it (a line that ends right after the MAC is cut short).
bool AddressAndMac(std::string_view line, std::string& ip, std::string& mac) {
    std::size_t i = 0;
    auto skipSpaces = [&] { while (i < line.size() && line[i] == ' ') ++i; };
    auto word = [&] {
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        return line.substr(start, i - start);
    };
    skipSpaces();
    const std::string_view first = word();
    skipSpaces();
    const std::string_view second = word();
    if (first.empty() || second.empty() || i >= line.size()) return false;
    ip.assign(first);
    mac.assign(second);
    for (char& c : mac)
        if (c == '-') c = ':';
    return true;
}

// The complete lines, and text after the last "\n" when it is longer than
// one character.
template <typename F>
void ForEachArpLine(const std::string& output, F&& f) {
    ForEachCompleteLine(output, f);
    const std::size_t lastFeed = output.rfind('\n');
    const std::string_view rest =
        lastFeed == std::string::npos ? std::string_view(output) : std::string_view(output).substr(lastFeed + 1);
    if (rest.size() > 1) f(rest);
}

constexpr std::string_view addressSeparator = " / ";

// The " / "-joined addresses of an ip field, in their order.
std::vector<std::string_view> SplitAddresses(std::string_view list) {
    std::vector<std::string_view> addresses;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find(addressSeparator, start);
        addresses.push_back(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return addresses;
        start = end + addressSeparator.size();
    }
}

// An address a device gives itself when no DHCP server answered: never the
// one it is reached at once it has another.
bool IsLinkLocal(std::string_view address) {
    constexpr std::string_view linkLocalPrefix = "169.254.";
    return address.substr(0, linkLocalPrefix.size()) == linkLocalPrefix && IsIpv4Address(std::string(address));
}

// Whether the " / "-joined list already holds this exact address. Compared
// whole, so that 192.168.137.2 is not found inside 192.168.137.23.
bool ListHolds(std::string_view list, std::string_view address) {
    for (std::string_view held : SplitAddresses(list))
        if (held == address) return true;
    return false;
}

void MergeLine(std::string_view line, ClientTable& table) {
    std::string ip;
    std::string mac;
    if (!AddressAndMac(line, ip, mac)) return;
    for (int i = 0; i <= table.lastClientIndex && i < clientSlots; ++i) {
        ConnectedClient& client = table.clients[static_cast<std::size_t>(i)];
        // The word as written, case and all: netsh and arp both print lower
        // case, and an entry written otherwise is not taken for the client.
        if (client.mac != mac) continue;
        if (client.ip.size() <= 4)
            client.ip = ip;
        else if (!ListHolds(client.ip, ip))
            client.ip += std::string(addressSeparator) + ip;
        else
            client.ip = ip;
    }
}

}  // namespace

void MergeArpTable(const std::string& output, ClientTable& table) {
    ForEachArpLine(output, [&](std::string_view line) { MergeLine(line, table); });
}

bool HoldsArpEntry(const std::string& output) {
    bool found = false;
    ForEachArpLine(output, [&](std::string_view line) {
        std::string ip;
        std::string mac;
        found = found || (AddressAndMac(line, ip, mac) && MacAddress::Parse(mac));
    });
    return found;
}

std::string ShownAddresses(std::string_view ip) {
    const std::vector<std::string_view> addresses = SplitAddresses(ip);
    bool routable = false;
    for (std::string_view address : addresses) routable = routable || !IsLinkLocal(address);
    if (!routable) return std::string(ip);
    std::string shown;
    for (std::string_view address : addresses) {
        if (IsLinkLocal(address)) continue;
        if (!shown.empty()) shown += addressSeparator;
        shown += address;
    }
    return shown;
}

}  // namespace wavenest
