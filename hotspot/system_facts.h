#pragma once
// Reading the driver report, the hosted network's status and security and the
// ARP table in any display language: the English texts through the parsers as
// always, and an output without them through the facts the system reports,
// which fill the same verdict, HotspotStatus and client table.
#include <functional>
#include <optional>
#include <string>

#include "app/hosted_network_facts.h"
#include "hotspot/client_table.h"
#include "hotspot/driver_report.h"
#include "hotspot/hosted_network_status.h"

namespace wavenest {

// Asked only when an output cannot be read; nothing when the system cannot say.
using FactsSource = std::function<std::optional<HostedNetworkFacts>()>;

// The system operations' answer (QueryHostedNetworkFacts).
FactsSource SystemFacts();

// The facts as the status parser would have recorded them from netsh's
// English status output.
HostedNetworkState StatusFromFacts(const HostedNetworkFacts& facts, HotspotStatus& status, ClientTable& table);

// The neighbour table as the lines of the filtered ARP output.
std::string ArpLinesFromFacts(const HostedNetworkFacts& facts);

// Each reads the output by its English texts, or, when it holds none, asks
// `facts`; when the system cannot say either, the English reading stands,
// except for the driver report, whose verdict is then VerdictOnUnreadReport.
DriverCheck CheckDriverOutput(const std::string& output, bool mayStartWirelessService, bool elevated,
                              const FactsSource& facts);
HostedNetworkState ReadHostedNetworkStatus(const std::string& output, HotspotStatus& status, ClientTable& table,
                                           const FactsSource& facts);
bool ReadSecurityKeys(const std::string& output, HotspotStatus& status, const FactsSource& facts);
void MergeClientAddresses(const std::string& output, ClientTable& table, const FactsSource& facts);

}  // namespace wavenest
