#pragma once
// The operation IDs that tag queued commands and name command sequences. A
// sequence's closing entry carries opEnd as its ID and the sequence's name in
// place of a command line.

namespace wavenest {

inline constexpr const char* opCreateWifi = "CREATE_WIFI";
inline constexpr const char* opStartWifi1 = "START_WIFI_1";
inline constexpr const char* opStopWifi = "STOP_WIFI";
inline constexpr const char* opStartWifi2 = "START_WIFI_2";
inline constexpr const char* opCreateAndStart = "CREATE_AND_START";
inline constexpr const char* opStopWifiButton = "STOP_WIFI_BUTTON";
inline constexpr const char* opWlanInfo = "WLAN_INFO";
inline constexpr const char* opWlanStatus = "WLAN_STATUS";
inline constexpr const char* opWlanSecurity = "WLAN_SECURITY";
inline constexpr const char* opWlanSvcStart = "WLAN_SVC_START";
inline constexpr const char* opWlanSvcStop = "WLAN_SVC_STOP";
inline constexpr const char* opWlanSvcStopF = "WLAN_SVC_STOP_F";
inline constexpr const char* opLoadClients = "LOAD_CLIENTS";
inline constexpr const char* opEnd = "END";

}  // namespace wavenest
