#pragma once
// What the system's Mobile hotspot (its tethering manager) says of itself:
// whether it may run, whether it runs, its network name and passphrase, and
// the devices connected to it. The second way to run the hotspot, for
// adapters whose driver hosts no network.
#include <optional>
#include <string>
#include <vector>

namespace wavenest {

// Why the Mobile hotspot may or may not run, in the system's own order
// (the numbers are the system's codes).
enum class TetheringCapability {
    enabled = 0,
    disabledByGroupPolicy = 1,
    disabledByHardwareLimitation = 2,
    disabledByOperatorProvisioning = 3,
    disabledBySku = 4,
    disabledByRequiredAppNotInstalled = 5,
    disabledDueToUnknownCause = 6,
    disabledBySystemCapability = 7,
};

// The system's operational state (its codes).
enum class TetheringState {
    unknown = 0,
    on = 1,
    off = 2,
    inTransition = 3,
};

// The band the access point runs on (the system's TetheringWiFiBand codes);
// `automatic` leaves the choice to the adapter.
enum class TetheringBand {
    automatic = 0,
    twoPointFourGigahertz = 1,
    fiveGigahertz = 2,
    sixGigahertz = 3,
};
inline constexpr TetheringBand allTetheringBands[] = {TetheringBand::automatic, TetheringBand::twoPointFourGigahertz,
                                                      TetheringBand::fiveGigahertz, TetheringBand::sixGigahertz};

// How devices authenticate (the system's TetheringWiFiAuthenticationKind
// codes): WPA2 only, WPA3 with WPA2 for the devices that lack it, WPA3 only.
enum class TetheringSecurity {
    wpa2 = 0,
    wpa3Transition = 1,
    wpa3 = 2,
};
inline constexpr TetheringSecurity allTetheringSecurities[] = {TetheringSecurity::wpa2, TetheringSecurity::wpa3Transition,
                                                               TetheringSecurity::wpa3};

// The system's TetheringOperationStatus codes, each its own outcome.
enum class TetheringStatus {
    success = 0,
    unknown = 1,
    mobileBroadbandDeviceOff = 2,
    wiFiDeviceOff = 3,
    entitlementCheckTimeout = 4,
    entitlementCheckFailure = 5,
    operationInProgress = 6,
    bluetoothDeviceOff = 7,
    networkLimitedConnectivity = 8,
    alreadyOn = 9,
    radioRestriction = 10,
    bandInterference = 11,
};
inline constexpr int lastTetheringStatus = static_cast<int>(TetheringStatus::bandInterference);

struct TetheringClient {
    std::string mac;  // lower case with colons
    // The names the system knows the device by, in its order: its IPv4
    // address(es) as dotted text and its device name ("Pixel-7"), whichever
    // it has learnt so far.
    std::vector<std::string> hostNames;
};

struct TetheringFacts {
    TetheringCapability capability = TetheringCapability::disabledDueToUnknownCause;
    TetheringState state = TetheringState::unknown;
    std::string ssid;        // the access point's configured name
    std::string passphrase;  // and passphrase
    int clientCount = 0;
    int maxClientCount = 0;
    std::vector<TetheringClient> clients;  // only while on
    // The connection it shares (the one whose profile its manager was made
    // from), as the connection list names it; empty when the system does not
    // tell.
    std::string sharedConnection;
    // What the system's access point configuration offers beyond the name
    // and passphrase, each empty where this Windows has no such setting: the
    // band and the security in effect, and those the adapter supports.
    std::optional<TetheringBand> band;
    std::vector<TetheringBand> bands;
    std::optional<TetheringSecurity> security;
    std::vector<TetheringSecurity> securities;
    // Windows' own switch that turns the hotspot off when no device has been
    // connected for a while; empty where this Windows has none.
    std::optional<bool> noConnectionsTimeout;
};

// An access point configuration to apply: the name and passphrase, and the
// band and security where the system offers them (empty: left as they are).
struct TetheringAccessPoint {
    std::string ssid;
    std::string passphrase;
    std::optional<TetheringBand> band;
    std::optional<TetheringSecurity> security;
};

// How a configure, start or stop ended. `status` is the system's
// TetheringOperationStatus code (0 success); `cannotAsk` when the system
// could not be asked at all (no Windows Runtime, no tethering manager for the
// connection, no machine).
struct TetheringOutcome {
    static constexpr int success = 0;
    static constexpr int unknown = 1;  // the system's status for a failure it does not explain
    static constexpr int cannotAsk = -1;
    int status = cannotAsk;
    std::string message;  // the system's additional error message, if any

    bool Succeeded() const { return status == success; }
};

}  // namespace wavenest
