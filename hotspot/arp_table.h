#pragma once
// Joining the system's ARP table to the hotspot's clients by MAC address, so
// the Clients page can show each device's IP address.
#include <string>
#include <string_view>

#include "hotspot/client_table.h"

namespace wavenest {

// Reads the filtered "arp -a" output (lines of: spaces, IPv4 address, spaces,
// MAC with hyphens, spaces, type word) and fills the ip field of every slot
// whose mac matches. A device with several entries shows them joined by
// " / "; a slot that held another device's address shows both once, then
// only the new one. Lines without a MAC followed by a space are skipped; a
// MAC in no slot is ignored. Only ip fields change.
void MergeArpTable(const std::string& output, ClientTable& table);

// Whether some line reads as an ARP entry (address, MAC address with hyphens, and a
// space after it), the only form MergeArpTable takes. The entries are laid out
// alike in every display language; only the headings and type words differ.
bool HoldsArpEntry(const std::string& output);

// The addresses of an ip field worth showing: a self-assigned (link-local,
// 169.254.x.x) address left over beside a routable one is dropped; alone, it
// is shown. The field itself keeps every address, as the merge needs them.
std::string ShownAddresses(std::string_view ip);

}  // namespace wavenest
