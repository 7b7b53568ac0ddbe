#include "hotspot/hotspot_commands.h"

namespace wavenest {

namespace {

bool SafeInsideQuotes(const std::string& value) {
    for (unsigned char c : value) {
        if (c == '"' || c == '%' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

void AppendStatusAndSecurity(CommandList& list) {
    list.push_back({statusCommand, "WLAN_STATUS"});
    list.push_back({"WLAN_STATUS", endId});
    list.push_back({securityCommand, "WLAN_SECURITY"});
    list.push_back({"WLAN_SECURITY", endId});
}

}  // namespace

std::optional<std::string> BuildCreateCommand(const std::string& ssid, const std::string& key) {
    if (!SafeInsideQuotes(ssid) || !SafeInsideQuotes(key)) return std::nullopt;
    return "cmd /c netsh wlan set hostednetwork mode=allow ssid=\"" + ssid + "\" key=\"" + key + "\"";
}

std::optional<CommandList> CreateAndStartSequence(const std::string& ssid, const std::string& key) {
    const auto createCommand = BuildCreateCommand(ssid, key);
    if (!createCommand) return std::nullopt;
    CommandList list = {
        {*createCommand, "CREATE_WIFI"},
        {startCommand, "START_WIFI_1"},
        {stopCommand, "STOP_WIFI"},
        {startCommand, "START_WIFI_2"},
        {"CREATE_AND_START", endId},
    };
    AppendStatusAndSecurity(list);
    return list;
}

CommandList InspectionSequence() {
    CommandList list = {{driversCommand, "WLAN_INFO"}, {"WLAN_INFO", endId}};
    AppendStatusAndSecurity(list);
    return list;
}

CommandList StopSequence() { return {{stopCommand, "STOP_WIFI_BUTTON"}, {"STOP_WIFI_BUTTON", endId}}; }

CommandList ClientRefreshSequence() {
    return {
        {statusCommand, "WLAN_STATUS"},
        {"WLAN_STATUS", endId},
        {arpCommand, "LOAD_CLIENTS"},
        {"LOAD_CLIENTS", endId},
    };
}

CommandList ServiceStartSequence() {
    CommandList list = {
        {serviceStartCommand, "WLAN_SVC_START"},
        {driversCommand, "WLAN_INFO"},
        {"WLAN_INFO", endId},
    };
    AppendStatusAndSecurity(list);
    return list;
}

CommandList ServiceStopSequence() {
    return {{serviceStopCommand, "WLAN_SVC_STOP"}, {"WLAN_SVC_STOP_F", endId}};
}

}  // namespace wavenest
