// The machine that scripts/run and the tests start from: a Windows 10 laptop
// with a wired and a wireless connection up, a second wired port unplugged,
// a Wi-Fi driver that can host a network, and the system's Mobile hotspot
// off with the configuration Windows makes up before any is set.
#include "simhost/machine.h"

namespace simhost {

Json DefaultProfile() {
    static const char* text = R"json({
  "profile": "Windows 10 laptop",
  "switches": {
    "elevated": true,
    "windowsMajor": 10,
    "hostedNetworkSupported": true,
    "serviceRunning": true,
    "wirelessInterface": true,
    "sharingInstalled": true,
    "mobileHotspot": "enabled"
  },
  "wireless": {
    "interfaceName": "Wi-Fi",
    "driver": "Intel(R) Dual Band Wireless-AC 8265",
    "vendor": "Intel Corporation",
    "provider": "Intel",
    "date": "7/18/2019",
    "version": "20.70.13.2",
    "infFile": "oem38.inf"
  },
  "hostedNetwork": {
    "mode": "Not configured",
    "ssid": "",
    "key": "",
    "keyUsage": "Persistent",
    "systemKey": "7Nq3#Fh2kL9pXw1zT5vB",
    "status": "Not started",
    "startedAtMs": 0,
    "bssid": "02:1a:2b:3c:4d:5e",
    "radioType": "802.11n",
    "channel": 11,
    "maxClients": 100,
    "connectionName": "Local Area Connection* 12",
    "productName": "Microsoft Hosted Network Virtual Adapter",
    "address": "192.168.137.1",
    "interfaceIndex": 27
  },
  "mobileHotspot": {
    "state": "off",
    "ssid": "LAPTOP-7H2KQ9 5371",
    "passphrase": "4r9#T2qm",
    "connection": "",
    "startedAtMs": 0,
    "maxClients": 8
  },
  "connections": [
    {
      "name": "Ethernet",
      "productName": "Intel(R) Ethernet Connection (4) I219-V",
      "adapterType": "Ethernet 802.3",
      "adapterId": "{3F6A2B10-8C4D-4E5F-9A1B-2C3D4E5F6A70}",
      "profile": "Network 2",
      "status": 2,
      "index": 1,
      "metric": 25,
      "address": "192.168.1.34",
      "interfaceIndex": 7,
      "arp": [
        {"ip": "192.168.1.1", "mac": "a0-b1-c2-d3-e4-f5", "type": "dynamic"},
        {"ip": "192.168.1.255", "mac": "ff-ff-ff-ff-ff-ff", "type": "static"},
        {"ip": "224.0.0.22", "mac": "01-00-5e-00-00-16", "type": "static"},
        {"ip": "239.255.255.250", "mac": "01-00-5e-7f-ff-fa", "type": "static"}
      ]
    },
    {
      "name": "Wi-Fi",
      "productName": "Intel(R) Dual Band Wireless-AC 8265",
      "adapterType": "Ethernet 802.3",
      "adapterId": "{5B7C9D1E-2F3A-4B5C-8D6E-7F8091A2B3C4}",
      "profile": "HomeNet 5G",
      "status": 2,
      "index": 2,
      "metric": 35,
      "address": "10.0.0.17",
      "interfaceIndex": 12,
      "arp": [
        {"ip": "10.0.0.1", "mac": "3c-84-6a-11-22-33", "type": "dynamic"},
        {"ip": "10.0.0.255", "mac": "ff-ff-ff-ff-ff-ff", "type": "static"},
        {"ip": "224.0.0.22", "mac": "01-00-5e-00-00-16", "type": "static"},
        {"ip": "239.255.255.250", "mac": "01-00-5e-7f-ff-fa", "type": "static"}
      ]
    },
    {
      "name": "Ethernet 2",
      "productName": "Realtek USB GbE Family Controller",
      "adapterType": "Ethernet 802.3",
      "adapterId": "{C1D2E3F4-A5B6-4C7D-8E9F-0A1B2C3D4E5F}",
      "status": 7,
      "index": 3,
      "metric": -1,
      "address": "",
      "interfaceIndex": 18,
      "arp": []
    }
  ],
  "clients": [
    {"mac": "8c:85:90:12:34:56", "ip": "192.168.137.23", "name": "Pixel-7", "joinAfterMs": 3000, "ipAfterMs": 4500},
    {"mac": "a4:c3:f0:aa:bb:cc", "ip": "192.168.137.88", "name": "DESKTOP-4QK2", "joinAfterMs": 5000, "ipAfterMs": 6500}
  ],
  "sharing": [],
  "answers": []
})json";
    return Json::parse(text);
}

std::string DefaultRegistryText() {
    static const char* text =
        R"reg(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}]
@="Network adapters"
"Class"="Net"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0000]
"DriverDesc"="WAN Miniport (SSTP)"
"NetCfgInstanceId"="{71F897D7-EB7C-4D8D-89DB-AC80D9DD2270}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0001]
"DriverDesc"="WAN Miniport (IKEv2)"
"NetCfgInstanceId"="{29898C9D-B0A4-4FEF-BDB6-57A562022CEE}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0002]
"DriverDesc"="WAN Miniport (L2TP)"
"NetCfgInstanceId"="{E43D242B-9EAB-4626-A952-46649FBB939A}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0003]
"DriverDesc"="WAN Miniport (PPTP)"
"NetCfgInstanceId"="{DF4A9D2C-8742-4EB1-8703-D395C4183F33}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0004]
"DriverDesc"="WAN Miniport (PPPOE)"
"NetCfgInstanceId"="{8E301A52-AFFA-4F49-B9CA-C79096A1A056}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0005]
"DriverDesc"="WAN Miniport (IP)"
"NetCfgInstanceId"="{C1E7C3C7-0B4B-4A0C-9C7C-1F4E1E7F0A01}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0006]
"DriverDesc"="WAN Miniport (IPv6)"
"NetCfgInstanceId"="{9A399D81-2EAD-4F23-BCDD-637FC13DCD51}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0007]
"DriverDesc"="WAN Miniport (Network Monitor)"
"NetCfgInstanceId"="{5BF54C7E-91DA-457D-80BF-333677D7E316}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0008]
"DriverDesc"="Intel(R) Ethernet Connection (4) I219-V"
"NetCfgInstanceId"="{3F6A2B10-8C4D-4E5F-9A1B-2C3D4E5F6A70}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0009]
"DriverDesc"="Microsoft Kernel Debug Network Adapter"
"NetCfgInstanceId"="{B0A1C2D3-E4F5-4061-9273-84A5B6C7D8E9}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0010]
"DriverDesc"="Intel(R) Dual Band Wireless-AC 8265"
"NetCfgInstanceId"="{5B7C9D1E-2F3A-4B5C-8D6E-7F8091A2B3C4}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0011]
"DriverDesc"="Microsoft Hosted Network Virtual Adapter"
"NetCfgInstanceId"="{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0012]
"DriverDesc"="Realtek USB GbE Family Controller"
"NetCfgInstanceId"="{C1D2E3F4-A5B6-4C7D-8E9F-0A1B2C3D4E5F}"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\Properties]
"Security"=hex:01,00,14,80

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Network\{4D36E972-E325-11CE-BFC1-08002BE10318}\{3F6A2B10-8C4D-4E5F-9A1B-2C3D4E5F6A70}\Connection]
"Name"="Ethernet"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Network\{4D36E972-E325-11CE-BFC1-08002BE10318}\{5B7C9D1E-2F3A-4B5C-8D6E-7F8091A2B3C4}\Connection]
"Name"="Wi-Fi"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Network\{4D36E972-E325-11CE-BFC1-08002BE10318}\{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}\Connection]
"Name"="Local Area Connection* 12"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Network\{4D36E972-E325-11CE-BFC1-08002BE10318}\{C1D2E3F4-A5B6-4C7D-8E9F-0A1B2C3D4E5F}\Connection]
"Name"="Ethernet 2"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\SharedAccess\Parameters]
"ScopeAddress"="192.168.137.1"
"ScopeAddressBackup"="192.168.137.1"
"StandaloneDhcpAddress"="192.168.137.1"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces\{3F6A2B10-8C4D-4E5F-9A1B-2C3D4E5F6A70}]
"EnableDHCP"=dword:00000001
"DhcpIPAddress"="192.168.1.34"
"DhcpSubnetMask"="255.255.255.0"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces\{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}]
"EnableDHCP"=dword:00000001
"Domain"=""
"NameServer"=""
"DhcpServer"="255.255.255.255"
"Lease"=dword:00000e10

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\NetworkList\Profiles\{0A6E0E2B-6E8F-4F5C-9F3A-1B2C3D4E5F60}]
"ProfileName"="HomeNet-5G"
"Category"=dword:00000001
"NameType"=dword:00000047

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\NetworkList\Profiles\{1B7F1F3C-7F90-4A6D-8A4B-2C3D4E5F6071}]
"ProfileName"="Network"
"Category"=dword:00000001
"NameType"=dword:00000006

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\NetworkList\Profiles\{2C802A4D-8091-4B7E-9B5C-3D4E5F607182}]
"ProfileName"="CoffeeShop"
"Category"=dword:00000000
"NameType"=dword:00000047

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\NetworkList\Profiles\{2C802A4D-8091-4B7E-9B5C-3D4E5F607182}\MetaData]
"Signature"=hex:01,02,03,04

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\NetworkList\Profiles\{3D913B5E-91A2-4C8F-8C6D-4E5F60718293}]
"ProfileName"="Office VPN"
"Category"=dword:00000001
"NameType"=dword:00000017

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run]
"SecurityHealth"=hex(2):25,00,77,00,69,00,6e,00,64,00,69,00,72,00,25,00,00,00

)reg";
    // Registry files end their lines with CR LF.
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    return out;
}

}  // namespace simhost
