#pragma once
// The simulated machine's Mobile hotspot (the system's tethering manager):
// its capability switch, its state and configuration in machine.json, and the
// clients that join it. What the simulated system operations answer on Linux
// and the simulated Windows Runtime classes under Wine, alike.
#include <cstdint>
#include <string>

#include "app/tethering_facts.h"
#include "simhost/machine.h"

namespace simhost {

// The machine's Mobile hotspot at a moment: capability, state, configuration,
// counts and the clients that have joined it by then.
wavenest::TetheringFacts MobileHotspotFactsOf(const Json& machine, std::int64_t nowMs);

// The changes the tethering manager makes, for the connection `connection`
// (as the connection list names it; empty: the one that reaches the
// Internet). Each returns the outcome the system would report and edits the
// state only when it succeeds. Call inside UpdateMachine.
wavenest::TetheringOutcome ConfigureMobileHotspot(Json& machine, const std::string& connection,
                                                  const std::string& ssid, const std::string& passphrase);
wavenest::TetheringOutcome StartMobileHotspot(Json& machine, const std::string& connection, std::int64_t nowMs);
wavenest::TetheringOutcome StopMobileHotspot(Json& machine, const std::string& connection);

}  // namespace simhost
