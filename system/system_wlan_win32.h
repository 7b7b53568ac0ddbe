#pragma once
// The part of the Native Wifi interface (wlanapi.dll) and of the IP helper
// (iphlpapi.dll) that the hosted network's facts are read through. mingw-w64's
// headers do not declare the hosted network calls, so only what is used is
// declared here, from Microsoft's documentation, and every layout is checked
// against the documented field offsets. Windows only: the system seam reads
// through these, and the simulated wlanapi.dll that the Windows build is
// tested with under Wine answers through the same ones.
#include <windows.h>

#include <cstddef>

namespace wavenest::wlanapi {

// ---- Native Wifi ------------------------------------------------------------

constexpr DWORD clientVersion = 2;  // Windows Vista and later
constexpr DWORD errorServiceNotActive = 1062;

// WLAN_HOSTED_NETWORK_STATE
enum : int { hostedUnavailable = 0, hostedIdle = 1, hostedActive = 2 };
// WLAN_HOSTED_NETWORK_OPCODE
enum : int { opcodeConnectionSettings = 0, opcodeSecuritySettings = 1, opcodeStationProfile = 2, opcodeEnable = 3 };
// WLAN_OPCODE_VALUE_TYPE
enum : int { valueSetByUser = 2 };
// WLAN_HOSTED_NETWORK_PEER_AUTH_STATE
enum : int { peerInvalid = 0, peerAuthenticated = 1 };
// WLAN_HOSTED_NETWORK_REASON
enum : int { reasonSuccess = 0 };
// WLAN_INTERFACE_STATE
enum : int { interfaceConnected = 1 };
// DOT11_PHY_TYPE
enum : int { phyHt = 7 };
// DOT11_AUTH_ALGORITHM and DOT11_CIPHER_ALGORITHM
enum : DWORD { authRsnaPsk = 7, cipherCcmp = 0x04 };

// DOT11_SSID
struct Dot11Ssid {
    ULONG length;
    UCHAR ssid[32];
};

// WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS
struct HostedConnectionSettings {
    Dot11Ssid ssid;
    DWORD maxNumberOfPeers;
};
static_assert(offsetof(HostedConnectionSettings, maxNumberOfPeers) == 36 && sizeof(HostedConnectionSettings) == 40);

// WLAN_HOSTED_NETWORK_SECURITY_SETTINGS
struct HostedSecuritySettings {
    DWORD authAlgorithm;    // DOT11_AUTH_ALGORITHM
    DWORD cipherAlgorithm;  // DOT11_CIPHER_ALGORITHM
};
static_assert(sizeof(HostedSecuritySettings) == 8);

// WLAN_HOSTED_NETWORK_PEER_STATE
struct HostedPeerState {
    UCHAR macAddress[6];
    int authState;
};
static_assert(offsetof(HostedPeerState, authState) == 8 && sizeof(HostedPeerState) == 12);

// WLAN_HOSTED_NETWORK_STATUS: the peer list runs on past the one declared.
struct HostedStatus {
    int state;
    GUID ipDeviceId;
    UCHAR bssid[6];
    int phyType;
    ULONG channelFrequency;
    DWORD numberOfPeers;
    HostedPeerState peers[1];
};
static_assert(offsetof(HostedStatus, ipDeviceId) == 4 && offsetof(HostedStatus, bssid) == 20 &&
              offsetof(HostedStatus, phyType) == 28 && offsetof(HostedStatus, channelFrequency) == 32 &&
              offsetof(HostedStatus, numberOfPeers) == 36 && offsetof(HostedStatus, peers) == 40);

// WLAN_INTERFACE_INFO and WLAN_INTERFACE_INFO_LIST (items run on likewise).
struct InterfaceInfo {
    GUID interfaceGuid;
    WCHAR description[256];
    int state;
};
struct InterfaceInfoList {
    DWORD numberOfItems;
    DWORD index;
    InterfaceInfo items[1];
};
static_assert(sizeof(InterfaceInfo) == 532 && offsetof(InterfaceInfoList, items) == 8);

using OpenHandleFn = DWORD(WINAPI*)(DWORD, PVOID, PDWORD, PHANDLE);
using CloseHandleFn = DWORD(WINAPI*)(HANDLE, PVOID);
using FreeMemoryFn = VOID(WINAPI*)(PVOID);
using EnumInterfacesFn = DWORD(WINAPI*)(HANDLE, PVOID, InterfaceInfoList**);
using QueryPropertyFn = DWORD(WINAPI*)(HANDLE, int, PDWORD, PVOID*, int*, PVOID);
using QueryStatusFn = DWORD(WINAPI*)(HANDLE, HostedStatus**, PVOID);
using QuerySecondaryKeyFn = DWORD(WINAPI*)(HANDLE, PDWORD, PUCHAR*, PBOOL, PBOOL, int*, PVOID);
// WlanHostedNetworkSetProperty(handle, opcode, data size, data, reason, reserved)
using SetPropertyFn = DWORD(WINAPI*)(HANDLE, int, DWORD, PVOID, int*, PVOID);
// WlanHostedNetworkSetSecondaryKey(handle, key length (a pass phrase's closing
// NUL counted), key, is pass phrase, persistent, reason, reserved)
using SetSecondaryKeyFn = DWORD(WINAPI*)(HANDLE, DWORD, PUCHAR, BOOL, BOOL, int*, PVOID);

// ---- IP helper --------------------------------------------------------------

constexpr USHORT addressFamilyInet = 2;  // AF_INET
// NL_NEIGHBOR_STATE
enum : int { neighbourUnreachable = 0, neighbourIncomplete = 1 };

// SOCKADDR_INET: the IPv4 form, padded to the IPv6 form's 28 bytes.
struct SocketAddressInet {
    USHORT family;
    USHORT port;
    UCHAR ipv4[4];
    UCHAR rest[20];
};
static_assert(sizeof(SocketAddressInet) == 28);

// MIB_IPNET_ROW2
struct NeighbourRow {
    SocketAddressInet address;
    ULONG interfaceIndex;
    ULONG64 interfaceLuid;
    UCHAR physicalAddress[32];
    ULONG physicalAddressLength;
    int state;
    UCHAR flags;
    ULONG reachabilityTime;
};
static_assert(offsetof(NeighbourRow, interfaceIndex) == 28 && offsetof(NeighbourRow, interfaceLuid) == 32 &&
              offsetof(NeighbourRow, physicalAddress) == 40 && offsetof(NeighbourRow, physicalAddressLength) == 72 &&
              offsetof(NeighbourRow, state) == 76 && offsetof(NeighbourRow, flags) == 80 &&
              offsetof(NeighbourRow, reachabilityTime) == 84 && sizeof(NeighbourRow) == 88);

// MIB_IPNET_TABLE2
struct NeighbourTable {
    ULONG numEntries;
    NeighbourRow rows[1];
};
static_assert(offsetof(NeighbourTable, rows) == 8);

using GetIpNetTable2Fn = DWORD(WINAPI*)(USHORT, NeighbourTable**);
using FreeMibTableFn = VOID(WINAPI*)(PVOID);
using GuidToLuidFn = DWORD(WINAPI*)(const GUID*, ULONG64*);

}  // namespace wavenest::wlanapi
