#include "hotspot/mobile_hotspot_view.h"

#include <string>

#include "hotspot/device_names.h"
#include "hotspot/tethering_choices.h"
#include "network/ip_configuration.h"
#include "language/text_rows.h"

namespace wavenest {

bool HotspotVerdict::Ready() const {
    return check.verdict == DriverVerdict::ready || check.verdict == DriverVerdict::readyMobileHotspot ||
           check.verdict == DriverVerdict::unread;
}

int CapabilityReasonRow(TetheringCapability capability) {
    switch (capability) {
        case TetheringCapability::enabled: return noReasonRow;
        case TetheringCapability::disabledByGroupPolicy: return rowMobileHotspotGroupPolicy;
        case TetheringCapability::disabledByHardwareLimitation: return rowMobileHotspotHardware;
        case TetheringCapability::disabledByOperatorProvisioning: return rowMobileHotspotOperator;
        case TetheringCapability::disabledBySku: return rowMobileHotspotEdition;
        case TetheringCapability::disabledByRequiredAppNotInstalled: return rowMobileHotspotAppMissing;
        case TetheringCapability::disabledDueToUnknownCause: return rowMobileHotspotUnknownCause;
        case TetheringCapability::disabledBySystemCapability: return rowMobileHotspotSystemCapability;
    }
    return rowMobileHotspotUnknownCause;
}

HotspotVerdict VerdictWithCapability(const DriverCheck& driverCheck,
                                     const std::optional<TetheringCapability>& capability) {
    if (driverCheck.verdict != DriverVerdict::notSupported || !capability)
        return {driverCheck, HotspotWay::hostedNetwork, noReasonRow};
    if (*capability != TetheringCapability::enabled)
        return {driverCheck, HotspotWay::hostedNetwork, CapabilityReasonRow(*capability)};
    DriverCheck ready = driverCheck;
    ready.verdict = DriverVerdict::readyMobileHotspot;
    ready.statusRow = rowReadyMobileHotspot;
    ready.statusKind = StatusKind::ready;
    return {ready, HotspotWay::mobileHotspot, noReasonRow};
}

HostedNetworkState StatusFromTethering(const TetheringFacts& facts, HotspotStatus& status, ClientTable& table) {
    // Between on and off the system tells nothing for sure (its name may read
    // empty): the last picture stays, name included, until the state changes.
    const bool settled = facts.state == TetheringState::on || facts.state == TetheringState::off;
    if (!settled) return HostedNetworkState::noStatusLine;
    status.ssid = facts.ssid;
    status.userSecurityKey = facts.passphrase;
    status.maxClients = std::to_string(facts.maxClientCount);
    status.authentication = AuthenticationText(facts.security);
    status.cipher = "CCMP";
    status.bssid.clear();
    status.channel.clear();
    status.ssidActive = facts.state == TetheringState::on;
    if (facts.state == TetheringState::off) {
        table.lastClientIndex = -1;
        return HostedNetworkState::stopped;
    }
    status.clientCount = std::to_string(facts.clientCount);
    table.lastClientIndex = -1;
    for (const TetheringClient& client : facts.clients) {
        if (table.lastClientIndex + 1 >= clientSlots) break;
        ConnectedClient& row = table.clients[static_cast<std::size_t>(++table.lastClientIndex)];
        row = {};
        row.mac = client.mac;
        for (const std::string& name : client.hostNames) {
            if (IsIpv4Address(name)) {
                row.ip += (row.ip.empty() ? "" : " / ") + name;
            } else if (row.name.empty() && !name.empty() && name.find(':') == std::string::npos) {
                // Not an address of another family either: the device's own
                // name, as it chose it: shown only in its showable form.
                row.name = ShowableDeviceName(name);
            }
        }
    }
    return HostedNetworkState::started;
}

}  // namespace wavenest
