#pragma once
// The hosted adapter's fixed local address: the backup of its TCP/IP interface
// key before the first change, the two values written straight into that key
// (after the hosted network has been disallowed), and the restore when the
// option is cleared. The system is reached through `IpConfigurationSystem`,
// so that the sequence can be followed step by step.
#include <string>

namespace wavenest {

inline constexpr const char* tcpipInterfacesKey = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";
inline constexpr const char* fixedSubnetMask = "255.255.255.0";
// The tools run here are started directly, without the command interpreter:
// the backup's path (in the user's data folder) is never read by cmd.
inline constexpr const char* disallowTool = "netsh";
inline constexpr const char* disallowParameters = "wlan set hostednetwork mode=disallow";
inline constexpr const char* registryTool = "reg";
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
    virtual bool FileExists(const std::string& path) = 0;
    virtual int RunAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
                           const std::string& directory, int pauseMs) = 0;
};

// The system's own operations (system_operations.h).
IpConfigurationSystem& SystemIpConfiguration();

struct IpConfigurationRequest {
    bool fixedAddress = false;  // the box as the user left it
    std::string adapterGuid;    // hostedAdapterGuid
    std::string scopeAddress;   // icsScopeAddress
    std::string dataFolder;     // separator included
};

enum class IpConfigurationOutcome {
    applied,  // the fixed address is written
    cleared,  // the fixed address is removed (and the backup imported when there is one)
    // Nothing was changed: the address is not known yet (the placeholder
    // "[*.*.*.*]") or no hosted adapter is registered. The box goes back to cleared.
    refused,
};

// True for a dotted IPv4 address ("192.168.137.1").
bool IsIpv4Address(const std::string& text);
// True for a GUID in braces ("{8-4-4-4-12 hex digits}").
bool IsBracedGuid(const std::string& text);

// dataFolder + "backup-tcpip-" + GUID + ".txt".
std::string BackupFilePath(const std::string& dataFolder, const std::string& adapterGuid);
std::string InterfaceKeyPath(const std::string& adapterGuid);
// The parameters of "reg" for the export and the import. Both paths are
// quoted by the C runtime's rules, so a data folder with spaces, & % ! or a
// trailing backslash reaches reg as one argument. The export
// is only ever run when no backup file exists; "/y" keeps the hidden tool
// from waiting for an answer it can never get.
std::string ExportParameters(const std::string& adapterGuid, const std::string& backupFile);
std::string ImportParameters(const std::string& backupFile);

// Makes the system match the box.
IpConfigurationOutcome ApplyIpConfiguration(const IpConfigurationRequest& request, IpConfigurationSystem& system);

// The two registry changes, each after disallowing the hosted network.
void SetFixedAddress(const std::string& adapterGuid, const std::string& scopeAddress, IpConfigurationSystem& system);
void ClearFixedAddress(const std::string& adapterGuid, IpConfigurationSystem& system);

}  // namespace wavenest
