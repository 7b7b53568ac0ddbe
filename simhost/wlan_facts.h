#pragma once
// The machine as the wireless programming interface reports it: what the
// simulated system operations answer on Linux and the simulated wlanapi.dll
// under Wine, in every display language alike.
#include <cstdint>

#include "app/hosted_network_facts.h"
#include "simhost/machine.h"

namespace simhost {

// With the service stopped the interface cannot be opened: only that is known.
wavenest::HostedNetworkFacts WlanFactsOf(const Json& machine, std::int64_t nowMs);

}  // namespace simhost
