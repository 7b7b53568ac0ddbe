#pragma once
// The window's reading of the system's Mobile hotspot, toolkit-free: whether
// it stands in where the driver hosts no network, and what its facts give the
// hotspot's status and the client table.
#include <optional>

#include "app/tethering_facts.h"
#include "hotspot/client_table.h"
#include "hotspot/driver_report.h"
#include "hotspot/hosted_network_status.h"
#include "hotspot/hotspot_state.h"

namespace wavenest {

inline constexpr int noReasonRow = -1;

// The start-up verdict with the way the hotspot will run.
struct HotspotVerdict {
    DriverCheck check;
    HotspotWay way = HotspotWay::hostedNetwork;
    // The hotspot label's row saying why the Mobile hotspot cannot stand in
    // either (the status line keeps row 42, which leaves no room beside it).
    int reasonRow = noReasonRow;
    // The window enables the inputs (rows 41, "ready with the Mobile hotspot"
    // and "the adapter's answer could not be read").
    bool Ready() const;
};

// The row naming why `capability` keeps the Mobile hotspot from running;
// noReasonRow for `enabled`. A code outside the system's list reads as
// "unknown cause".
int CapabilityReasonRow(TetheringCapability capability);

// Only a driver that hosts no network leads to asking the Mobile hotspot;
// `mobileHotspot` (called then only) gives its capability, or nothing when
// the system has none to ask, which leaves the driver's verdict as it is.
template <typename AskCapability>
HotspotVerdict VerdictWithMobileHotspot(const DriverCheck& driverCheck, AskCapability&& mobileHotspot);

HotspotVerdict VerdictWithCapability(const DriverCheck& driverCheck,
                                     const std::optional<TetheringCapability>& capability);

template <typename AskCapability>
HotspotVerdict VerdictWithMobileHotspot(const DriverCheck& driverCheck, AskCapability&& mobileHotspot) {
    if (driverCheck.verdict != DriverVerdict::notSupported) return {driverCheck, HotspotWay::hostedNetwork, noReasonRow};
    return VerdictWithCapability(driverCheck, mobileHotspot());
}

// The Mobile hotspot's facts as the status and the client table the window
// shows for a hosted network: the name, the passphrase as the key, the security
// in effect (WPA2 where the system does not say) with CCMP, no BSSID or channel (the system
// does not say), the count and, while it is on, each client's MAC, its IPv4
// address(es) and its device's name. `started` while on, `stopped` while
// off, `noStatusLine` while in transition or unknown, which changes nothing.
HostedNetworkState StatusFromTethering(const TetheringFacts& facts, HotspotStatus& status, ClientTable& table);

}  // namespace wavenest
