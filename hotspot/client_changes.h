#pragma once
// The notices of devices joining and leaving: what changed between two client
// refreshes, and the notice's text.
#include <string>
#include <vector>

#include "hotspot/client_table.h"
#include "hotspot/device_names.h"

namespace wavenest {

struct ClientChanges {
    std::vector<std::string> joined;  // in the order of `now`
    std::vector<std::string> left;    // in the order of `before`
    bool operator==(const ClientChanges&) const = default;
};

// The MAC addresses of the table's clients (lower case, as listed).
std::vector<std::string> ClientAddresses(const ClientTable& table);

// Addresses compare as MacAddress values (any case, either separator); one
// listed twice counts once.
ClientChanges CompareClients(const std::vector<std::string>& before, const std::vector<std::string>& now);

// What a notice calls the device: its maker, else its address in upper case.
std::string NoticeDeviceName(const MakerTable& makers, const std::string& mac);

// Row 123 "{device} joined {network}" or row 124 "{device} left {network}"
// of `language`, filled in. The names are put in as they are: a name that
// itself holds "{network}" is not filled in again.
std::string ClientNoticeText(int language, bool joined, const std::string& device, const std::string& network);

}  // namespace wavenest
