#pragma once
// The simulated machine's Mobile hotspot (the system's tethering manager):
// its capability switch, its state and configuration in machine.json, and the
// clients that join it. What the simulated system operations answer on Linux
// and the simulated Windows Runtime classes under Wine, alike.
//
// machine.json:
//   switches.mobileHotspot                  "enabled" (the default) or the name of
//                                           another capability ("disabledByGroupPolicy", ...)
//   switches.mobileHotspotNextStart         the next start's result: a status name
//                                           ("wiFiDeviceOff") or number; used once
//   switches.mobileHotspotNextStartMessage  the additional error message that goes with it
//   switches.mobileHotspotNextStop[Message] the same for the next stop of a running one
//   switches.windowsBuild                   "1909", "2004" (the default) or "24H2": which
//                                           access point settings the system has (below)
//   switches.mobileHotspotBands             the bands the adapter supports (names as the
//                                           system spells TetheringWiFiBand; default auto,
//                                           twoPointFourGigahertz, fiveGigahertz)
//   switches.mobileHotspotSecurities        the authentication kinds it supports (default
//                                           all three: wpa2, wpa3TransitionMode, wpa3)
//   switches.mobileHotspotRadios            the adapter's radios (default 2); 6 GHz needs two
//   switches.wifiConnectionBand             the band this computer's own Wi-Fi connection
//                                           runs on; the hotspot cannot take another one
//   switches.wifiOff, switches.airplaneMode the Wi-Fi radio turned off, or every radio
//   switches.noConnectionsTimeoutMs         how long a hotspot without devices stays on
//                                           while the time-out is enabled (300000)
//   mobileHotspot  {state "on"|"off", ssid, passphrase, band, security (the configuration),
//                   runningSsid, runningPassphrase (while on: what it was started with),
//                   connection, startedAtMs, maxClients, noConnectionsTimeout (true)}
// The hosted network's state is apart: the two ways run independently.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tethering_facts.h"
#include "simhost/machine.h"

namespace simhost {

// The machine's Mobile hotspot at a moment: capability, state, configuration,
// counts and the clients that have joined it by then.
wavenest::TetheringFacts MobileHotspotFactsOf(const Json& machine, std::int64_t nowMs);

// The clients that have joined it by then (none while it is off), as the
// facts list them.
std::vector<ClientView> MobileHotspotClients(const Json& machine, std::int64_t nowMs);

// The changes the tethering manager makes, for the connection `connection`
// (as the connection list names it; empty, or one without a profile: the one
// that reaches the Internet). Each returns the outcome the system would report and edits the
// state only when it succeeds. Call inside UpdateMachine.
wavenest::TetheringOutcome ConfigureMobileHotspot(Json& machine, const std::string& connection,
                                                  const wavenest::TetheringAccessPoint& accessPoint);
// Windows' no-device time-out switched on or off; cannotAsk on a build without it.
wavenest::TetheringOutcome SetNoConnectionsTimeout(Json& machine, bool enabled);

// The simulated Windows builds and what each one's tethering manager offers:
// 1909 neither the band nor the security nor the time-out switch; 2004 the
// band and the switch; 24H2 the security as well.
bool HasBandSetting(const Json& machine);
bool HasSecuritySetting(const Json& machine);
bool HasNoConnectionsTimeoutSwitch(const Json& machine);
bool IsSimulatedWindowsBuild(const std::string& name);
// Whether the time-out switch is on; nothing on a build without it.
std::optional<bool> NoConnectionsTimeoutOf(const Json& machine);
// Whether the adapter supports the band or the authentication kind (on any build).
bool AdapterSupports(const Json& machine, wavenest::TetheringBand band);
bool AdapterSupports(const Json& machine, wavenest::TetheringSecurity security);
// The names of the bands and kinds as the system spells them; nothing when unknown.
std::optional<wavenest::TetheringBand> TetheringBandNamed(const std::string& name);
std::string TetheringBandName(wavenest::TetheringBand band);
std::optional<wavenest::TetheringSecurity> TetheringSecurityNamed(const std::string& name);
std::string TetheringSecurityName(wavenest::TetheringSecurity security);
wavenest::TetheringOutcome StartMobileHotspot(Json& machine, const std::string& connection, std::int64_t nowMs);
wavenest::TetheringOutcome StopMobileHotspot(Json& machine, const std::string& connection);

// A connection profile as the system lists it: the connection it belongs
// to, its name, its network adapter's identifier (empty: none), and the
// connection's metric (-1: none), by which the one that reaches the Internet
// is told.
struct ConnectionProfileView {
    std::string connection;
    std::string name;
    std::string adapterId;
    std::int64_t metric = -1;
};

// The profiles the system lists (its NetworkInformation.GetConnectionProfiles),
// in the machine's order: one for each connected connection, named by its
// "profile" (the connection's own name without one), except where "profile"
// is null: the system keeps no profile for that connection.
std::vector<ConnectionProfileView> ConnectionProfiles(const Json& machine);

// The network adapter identifier ("adapterId", an interface GUID) of the
// connection named `name`; empty when the machine has none.
std::string ConnectionAdapterId(const Json& machine, const std::string& name);

// The connection whose profile the tethering manager is made from:
// `connection` when a profile of it is listed, else the one that reaches the
// Internet (of the listed profiles' connections, the one with the lowest
// metric); nothing when no profile is listed.
std::optional<std::string> MobileHotspotConnection(const Json& machine, const std::string& connection);

// The name of the network running now (empty while off): the one it was
// started with, whatever was configured since. A machine written without it
// runs its configuration.
std::string MobileHotspotRunningSsid(const Json& machine);

// The switch scripting the next start or stop ("Start", "Stop"):
// mobileHotspotNextStart, mobileHotspotNextStop.
std::string NextChangeSwitch(const char* change);

// Turns the Mobile hotspot off without asking (its adapter or its permission went away).
void TurnOffMobileHotspot(Json& machine);

// The capability names of the switch and the status names of the next start,
// as the system spells its values (lower camel case); nothing when unknown.
std::optional<wavenest::TetheringCapability> TetheringCapabilityNamed(const std::string& name);
std::string TetheringCapabilityName(wavenest::TetheringCapability capability);
std::optional<int> TetheringStatusNamed(const std::string& name);  // also takes the number as text

// The whole operations on the machine in folder `dir`: each under the
// machine's lock, the three changes with a journal line of their own
// ("tethering configure SSID", "tethering start CONNECTION", "tethering stop
// CONNECTION"; never the passphrase) whose exit status is the outcome's.
// Nothing (cannotAsk) when the machine cannot be read or written or no
// connection has a profile to ask through.
std::optional<wavenest::TetheringFacts> QueryMobileHotspotIn(const std::string& dir, const std::string& connection);
wavenest::TetheringOutcome ConfigureMobileHotspotIn(const std::string& dir, const std::string& connection,
                                                    const wavenest::TetheringAccessPoint& accessPoint);
// Journalled as "tethering noConnectionsTimeout on|off".
wavenest::TetheringOutcome SetNoConnectionsTimeoutIn(const std::string& dir, bool enabled);
// The machine's build's switches, read once from the folder (false when it
// cannot be read), for the simulated runtime's QueryInterface.
bool MachineHas(const std::string& dir, bool (*setting)(const Json&));
wavenest::TetheringOutcome StartMobileHotspotIn(const std::string& dir, const std::string& connection);
wavenest::TetheringOutcome StopMobileHotspotIn(const std::string& dir, const std::string& connection);

}  // namespace simhost
