#pragma once
// What the whole program shares before any window exists.

namespace wavenest {

inline constexpr const char* programVersion = "2.9.5";
inline constexpr const char* productWord = "Wavenest";
// Under HKEY_LOCAL_MACHINE.
inline constexpr const char* productKey = "SOFTWARE\\Wavenest";

inline constexpr const char* valueSharedConnection = "SharedConnection";
inline constexpr const char* valueShowUpdateDialog = "ShowUpdateDialog";
inline constexpr const char* valueSelfAssignIPAddress = "SelfAssignIPAddress";
inline constexpr const char* valueBackupTcpipHostedNetwork = "BackupTcpipHostedNetwork";
// "0": no notices when a device joins or leaves; anything else, or none: notices.
inline constexpr const char* valueNotifyClients = "NotifyClients";
// The Mobile hotspot's band and security chosen on the Settings page (the
// system's names of them); apart from settings.dat, which older versions read.
inline constexpr const char* valueMobileHotspotBand = "MobileHotspotBand";
inline constexpr const char* valueMobileHotspotSecurity = "MobileHotspotSecurity";

inline constexpr const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* runValueName = "Wavenest";

// Under HKEY_LOCAL_MACHINE: a subkey per network adapter, named by its
// interface GUID, whose "Connection" subkey's "Name" is the connection's name.
inline constexpr const char* networkConnectionsKey =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}";

// A registry value that is missing or cannot be read (digit zero, not the letter).
inline constexpr const char* registryError = "ERR0R";

}  // namespace wavenest
