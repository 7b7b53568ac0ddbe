#pragma once
// The hosted adapter's own address values, kept before the program first
// gives it the fixed address and put back when the box is cleared. The
// backup lives under the program's key in HKEY_LOCAL_MACHINE (only
// administrators can write there), one subkey per adapter GUID, and holds
// exactly the three values it restores: the addresses, the masks and the
// DHCP switch, each checked before it is written back. An earlier version's
// backup file in the user's folder is read as data only, never imported.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/system_operations.h"

namespace wavenest {

inline constexpr const char* tcpipInterfacesKey = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";

// True for a dotted IPv4 address ("192.168.137.1").
bool IsIpv4Address(const std::string& text);
// True for a GUID in braces ("{8-4-4-4-12 hex digits}").
bool IsBracedGuid(const std::string& text);
// tcpipInterfacesKey "\" GUID: the adapter's TCP/IP interface key.
std::string InterfaceKeyPath(const std::string& adapterGuid);

inline constexpr const char* addressBackupKeyName = "AddressBackup";
// Written last: a backup without it was never finished and does not count.
inline constexpr const char* addressBackupTakenValue = "Taken";
inline constexpr const char* valueIpAddress = "IPAddress";
inline constexpr const char* valueSubnetMask = "SubnetMask";
inline constexpr const char* valueEnableDhcp = "EnableDHCP";

// The three values as the adapter's key held them; nothing: it had none.
struct AddressValues {
    std::optional<std::vector<std::string>> addresses;  // IPAddress, REG_MULTI_SZ
    std::optional<std::vector<std::string>> masks;      // SubnetMask, REG_MULTI_SZ
    std::optional<std::uint32_t> dhcp;                  // EnableDHCP, REG_DWORD 0 or 1
    bool operator==(const AddressValues&) const = default;
};

// productKey "\AddressBackup\" GUID.
std::string AddressBackupKeyPath(const std::string& adapterGuid);

// The value's data as the adapter's key stores it, and back. Nothing for data
// of another type, or not well formed: a list of dotted IPv4 addresses (at
// most 16), a switch of 0 or 1.
RegistryData AddressListData(const std::vector<std::string>& list);
std::optional<std::vector<std::string>> AddressListFrom(const RegistryData& data);
RegistryData DwordData(std::uint32_t value);
std::optional<std::uint32_t> DhcpSwitchFrom(const RegistryData& data);

// An earlier version's backup file (what "reg export" wrote of the adapter's
// interface key: UTF-16 with a byte-order mark, or plain text), read as
// data. Nothing unless it is a registry file naming that adapter's interface
// key and no other key, with no deletions, and its IPAddress, SubnetMask and
// EnableDHCP (whichever it holds) are well formed. Its other values of that
// key are not taken.
std::optional<AddressValues> ParseLegacyBackup(std::string_view bytes, const std::string& adapterGuid);

}  // namespace wavenest
