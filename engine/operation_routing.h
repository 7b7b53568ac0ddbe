#pragma once
// Which result branch an operation ID is delivered to. IDs without a branch
// (failures of STOP_WIFI, START_WIFI_2, the service commands, the end of
// WLAN_SVC_STOP_F, anything unknown) route to none and change nothing.
#include <string_view>

namespace wavenest {

enum class ResultBranch {
    none,
    createAndStart,
    createWifi,
    stopWifiButton,
    loadClients,
    startWifi1,
    wlanInfo,
    wlanStatus,
    wlanSecurity,
};

// Exact, case-sensitive comparison of the whole ID.
ResultBranch RouteOperation(std::string_view operationId);

}  // namespace wavenest
