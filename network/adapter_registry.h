#pragma once
// The hosted network's own adapter as the registry knows it (its interface
// GUID and connection name), the addresses Internet Connection Sharing gives
// its private side, the program's three start-up values, and the removal of
// the system's wireless network profiles.
#include <functional>
#include <optional>
#include <string>

#include "app/constants.h"  // networkConnectionsKey
#include "system/system_operations.h"

namespace wavenest {

// Below HKEY_LOCAL_MACHINE.
inline constexpr const char* adapterClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
inline constexpr const char* sharedAccessParametersKey = "SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters";
inline constexpr const char* networkProfilesKey =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\NetworkList\\Profiles";

// The two names the hosted network's virtual adapter goes by.
inline constexpr const char* hostedAdapterDescription = "Microsoft Hosted Network Virtual Adapter";
inline constexpr const char* hostedMiniportDescription = "Microsoft Wavenest Miniport Adapter";

// Shown for a sharing address the registry does not hold.
inline constexpr const char* unknownAddress = "[*.*.*.*]";

struct NetworkConfiguration {
    // Empty when no hosted adapter is registered; "ERR0R" when one is but its
    // value cannot be read.
    std::string hostedAdapterGuid;
    std::string hostedConnectionName;
    // "ScopeAddress" and "StandaloneDhcpAddress", or "[*.*.*.*]".
    std::string icsScopeAddress;
    std::string icsDhcpAddress;
    // The program's values under productKey as read ("ERR0R" when absent).
    std::string sharedConnectionValue;
    std::string showUpdateDialogValue;
    std::string selfAssignIPAddressValue;
};

// Finds the hosted adapter among the network adapter class's subkeys (up to
// "Properties"; the last match wins; "DriverDesc" compares exactly), reads the
// sharing addresses, makes sure productKey exists and reads its three values.
NetworkConfiguration ReadNetworkConfiguration();

// What the program's values mean. Recorded sharing: the connection, or none.
std::optional<std::string> RecordedSharedConnection(const std::string& value);
// The update dialog is shown unless the value is exactly "0".
bool ShowUpdateDialogFrom(const std::string& value);
// "1" ticks the box, any other text clears it; an absent value leaves it alone.
std::optional<bool> SelfAssignFrom(const std::string& value);

// Deletes one subkey that has no subkeys of its own. The registry's own
// deletion unless a caller stands in for it.
using SubkeyDeletion = std::function<RegistryResult(const RegistryKey& root, const std::string& subkeyPath)>;

// Deletes `subkeyPath` below the open key `root` (whose own path is
// `rootPath`) with everything below it. True when it is gone or was never
// there; false when some part could not be deleted.
bool DeleteRegistryTree(const RegistryKey& root, const std::string& rootPath, const std::string& subkeyPath,
                        const SubkeyDeletion& deleteSubkey = {});

// Deletes every network profile whose "NameType" is 71 (a wireless profile).
// A profile that cannot be deleted stays and the next one is tried.
void DeleteWirelessProfiles(const SubkeyDeletion& deleteSubkey = {});

}  // namespace wavenest
