#pragma once
// The hosted adapter's fixed local address: the backup of its address values
// before the first change (network/address_backup.h: under the program's key
// in HKEY_LOCAL_MACHINE), the two values written straight into its TCP/IP
// interface key (after the hosted network has been disallowed), and the
// restore of the backed-up values, checked, when the option is cleared. The
// system is reached through `IpConfigurationSystem`, so that the sequence
// can be followed step by step.
#include <optional>
#include <string>

#include "network/address_backup.h"
#include "system/system_operations.h"

namespace wavenest {

inline constexpr const char* fixedSubnetMask = "255.255.255.0";
// Started directly from the system folder, without the command interpreter.
inline constexpr const char* disallowTool = "netsh";
inline constexpr const char* disallowParameters = "wlan set hostednetwork mode=disallow";
inline constexpr int ipConfigurationPauseMs = 200;

// What ApplyIpConfiguration needs of the system (system_operations.h's
// operations, or a stand-in).
class IpConfigurationSystem {
public:
    virtual ~IpConfigurationSystem() = default;
    virtual std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName) = 0;
    virtual int WriteRegistryString(const std::string& keyPath, const std::string& valueName,
                                    const std::string& text) = 0;
    virtual int WriteRegistryMultiString(const std::string& keyPath, const std::string& valueName,
                                         const std::string& text) = 0;
    virtual void DeleteRegistryValue(const std::string& keyPath, const std::string& valueName) = 0;
    virtual std::optional<RegistryData> ReadRegistryData(const std::string& keyPath, const std::string& valueName) = 0;
    virtual int WriteRegistryData(const std::string& keyPath, const std::string& valueName,
                                  const RegistryData& data) = 0;
    // Creates the key (and its parents); false when it cannot.
    virtual bool CreateRegistryKey(const std::string& keyPath) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // The file's bytes; nothing when it cannot be read. Removing ignores failures.
    virtual std::optional<std::string> ReadWholeFile(const std::string& path) = 0;
    virtual void RemoveFile(const std::string& path) = 0;
    virtual int RunSystemTool(const std::string& tool, const std::string& parameters, const std::string& directory,
                              int pauseMs) = 0;
};

// The system's own operations (system_operations.h).
IpConfigurationSystem& SystemIpConfiguration();

struct IpConfigurationRequest {
    bool fixedAddress = false;  // the box as the user left it
    std::string adapterGuid;    // hostedAdapterGuid
    std::string scopeAddress;   // icsScopeAddress
    // The user's data folder (separator included), where an earlier version
    // kept its backup file: read as data there, never imported.
    std::string legacyBackupFolder;
};

enum class IpConfigurationOutcome {
    applied,  // the fixed address is written
    cleared,  // the fixed address is removed (and the backed-up values restored when there is a backup)
    // Nothing was changed: the address is not known yet (the placeholder
    // "[*.*.*.*]") or no hosted adapter is registered. The box goes back to cleared.
    refused,
};


// folder + "backup-tcpip-" + GUID + ".txt": an earlier version's backup file.
std::string BackupFilePath(const std::string& folder, const std::string& adapterGuid);

// Makes the system match the box.
IpConfigurationOutcome ApplyIpConfiguration(const IpConfigurationRequest& request, IpConfigurationSystem& system);

// The two registry changes, each after disallowing the hosted network.
void SetFixedAddress(const std::string& adapterGuid, const std::string& scopeAddress, IpConfigurationSystem& system);
void ClearFixedAddress(const std::string& adapterGuid, IpConfigurationSystem& system);

}  // namespace wavenest
