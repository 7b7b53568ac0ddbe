// "netsh wlan show hostednetwork" (with and without setting=security) and
// "netsh wlan show drivers": any output reads without harm, and the client
// table never holds more than its slots.
#include "hotspot/driver_report.h"
#include "hotspot/hosted_network_status.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string output = Text(data, size);
    HotspotStatus status;
    ClientTable table;
    ParseHostedNetwork(output, status, table);
    Require(table.lastClientIndex >= -1 && table.lastClientIndex < clientSlots, "client index out of range");
    ParseSecurityKeys(output, status);
    // A second parse over the state the first left.
    ParseHostedNetwork(output, status, table);
    Require(table.lastClientIndex >= -1 && table.lastClientIndex < clientSlots, "client index out of range");

    for (int flags = 0; flags < 4; ++flags) {
        const DriverCheck check = CheckDriverReport(output, flags & 1, flags & 2);
        Require(check.statusKind != StatusKind::kept, "status kind");
    }
    return 0;
}
