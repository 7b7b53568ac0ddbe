#include "hotspot/hotspot_commands.h"

#include "app/windows_command_line.h"
#include "engine/operation_ids.h"

namespace wavenest {

namespace {

void AppendStatusAndSecurity(CommandList& list) {
    list.push_back({statusCommand, opWlanStatus});
    list.push_back({opWlanStatus, opEnd});
    list.push_back({securityCommand, opWlanSecurity});
    list.push_back({opWlanSecurity, opEnd});
}

}  // namespace

std::optional<std::string> BuildCreateCommand(const std::string& ssid, const std::string& key) {
    if (HasControlCharacter(ssid) || HasControlCharacter(key)) return std::nullopt;
    return "netsh wlan set hostednetwork mode=allow ssid=" + QuoteArgument(ssid) + " key=" + QuoteArgument(key);
}

std::optional<CommandList> CreateAndStartSequence(const std::string& ssid, const std::string& key) {
    const auto createCommand = BuildCreateCommand(ssid, key);
    if (!createCommand) return std::nullopt;
    CommandList list = {
        {*createCommand, opCreateWifi},
        {startCommand, opStartWifi1},
        {stopCommand, opStopWifi},
        {startCommand, opStartWifi2},
        {opCreateAndStart, opEnd},
    };
    AppendStatusAndSecurity(list);
    return list;
}

CommandList InspectionSequence() {
    CommandList list = {{driversCommand, opWlanInfo}, {opWlanInfo, opEnd}};
    AppendStatusAndSecurity(list);
    return list;
}

CommandList StopSequence() { return {{stopCommand, opStopWifiButton}, {opStopWifiButton, opEnd}}; }

CommandList ClientRefreshSequence() {
    return {
        {statusCommand, opWlanStatus},
        {opWlanStatus, opEnd},
        {arpCommand, opLoadClients},
        {opLoadClients, opEnd},
    };
}

CommandList ServiceStartSequence() {
    CommandList list = {
        {serviceStartCommand, opWlanSvcStart},
        {driversCommand, opWlanInfo},
        {opWlanInfo, opEnd},
    };
    AppendStatusAndSecurity(list);
    return list;
}

CommandList ServiceStopSequence() {
    return {{serviceStopCommand, opWlanSvcStop}, {opWlanSvcStopF, opEnd}};
}

}  // namespace wavenest
