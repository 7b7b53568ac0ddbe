// arp -a: one block per interface that has an address, the hosted network's
// while it runs, listing the clients that have an address by then.
#include "simhost/tool.h"

#include "app/windows_command_line.h"
#include "simhost/display_language.h"

#include <cstdio>

namespace simhost {
namespace {

std::string Pad(const std::string& text, std::size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string Entry(const std::string& ip, const std::string& mac, const std::string& type) {
    return "  " + Pad(ip, 22) + Pad(mac, 22) + type + "\n";
}

std::string Header(const std::string& address, long long index) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%llx", index);
    return "\n" + Say("Interface:") + " " + address + " --- " + hex + "\n" +
           Say("  Internet Address      Physical Address      Type") + "\n";
}

std::string HyphenMac(std::string mac) {
    for (auto& c : mac)
        if (c == ':') c = '-';
    return Lower(mac);
}

std::string Broadcast(const std::string& address) {
    const auto dot = address.rfind('.');
    return dot == std::string::npos ? address : address.substr(0, dot) + ".255";
}

}  // namespace

int ArpMain(const ToolCall& call) {
    const auto words = wavenest::SplitArguments(call.rest);
    if (words.size() != 1 || (!SameText(words[0], "-a") && !SameText(words[0], "-g") && !SameText(words[0], "/a") &&
                              !SameText(words[0], "/g"))) {
        Out("\nDisplays and modifies the IP-to-Physical address translation tables used by\n"
            "address resolution protocol (ARP).\n\n"
            "ARP -s inet_addr eth_addr [if_addr]\nARP -d inet_addr [if_addr]\nARP -a [inet_addr] [-N if_addr] [-v]\n\n");
        return 1;
    }
    std::string error;
    const auto machine = ReadMachine(call.machineDir, &error);
    if (!machine) {
        Err("arp: " + error + "\n");
        return 1;
    }
    UseDisplayLanguage(*machine);
    std::string t;
    for (const auto& c : machine->value("connections", Json::array())) {
        if (c.value("status", 0) != 2 || c.value("address", std::string()).empty()) continue;
        t += Header(c.value("address", std::string()), c.value("interfaceIndex", 0LL));
        for (const auto& e : c.value("arp", Json::array()))
            t += Entry(e.value("ip", std::string()), e.value("mac", std::string()), Say(e.value("type", std::string())));
    }
    if (HostedNetworkStarted(*machine)) {
        const Json& h = (*machine)["hostedNetwork"];
        const std::string address = h.value("address", std::string("192.168.137.1"));
        t += Header(address, h.value("interfaceIndex", 0LL));
        for (const auto& client : AssociatedClients(*machine, NowMs()))
            if (!client.ip.empty()) t += Entry(client.ip, HyphenMac(client.mac), Say("dynamic"));
        t += Entry(Broadcast(address), "ff-ff-ff-ff-ff-ff", Say("static"));
        t += Entry("224.0.0.22", "01-00-5e-00-00-16", Say("static"));
        t += Entry("239.255.255.250", "01-00-5e-7f-ff-fa", Say("static"));
    }
    if (t.empty()) {
        Out(Say("No ARP Entries Found.") + "\n");
        return 1;
    }
    Out(t + "\n");
    return 0;
}

}  // namespace simhost
