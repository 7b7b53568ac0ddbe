#include "network/ip_configuration.h"


#include "app/constants.h"
#include "app/no_case.h"
#include "app/windows_command_line.h"
#include "network/address_backup.h"
#include "settings/working_files.h"

namespace wavenest {

namespace {

void RunTool(IpConfigurationSystem& system, const char* tool, const std::string& parameters) {
    system.RunSystemTool(tool, parameters, "", ipConfigurationPauseMs);
}

}  // namespace

std::string BackupFilePath(const std::string& folder, const std::string& adapterGuid) {
    return folder + backupFilePrefix + adapterGuid + backupFileSuffix;
}


namespace {

bool BackupTaken(const std::string& adapterGuid, IpConfigurationSystem& system) {
    return system.ReadRegistryString(AddressBackupKeyPath(adapterGuid), addressBackupTakenValue) == "1";
}

// Writes the values, and last the mark that makes the backup count.
bool WriteBackup(const std::string& adapterGuid, const AddressValues& values, IpConfigurationSystem& system) {
    const std::string key = AddressBackupKeyPath(adapterGuid);
    if (!system.CreateRegistryKey(key)) return false;
    bool written = true;
    const auto put = [&](const char* name, const std::optional<RegistryData>& data) {
        if (data)
            written = system.WriteRegistryData(key, name, *data) == 1 && written;
        else
            system.DeleteRegistryValue(key, name);
    };
    put(valueIpAddress, values.addresses ? std::optional(AddressListData(*values.addresses)) : std::nullopt);
    put(valueSubnetMask, values.masks ? std::optional(AddressListData(*values.masks)) : std::nullopt);
    put(valueEnableDhcp, values.dhcp ? std::optional(DwordData(*values.dhcp)) : std::nullopt);
    return written && system.WriteRegistryString(key, addressBackupTakenValue, "1") == 1;
}

// The three values from `key`; one that is there but not well formed is
// taken as absent.
AddressValues ReadAddressValues(const std::string& key, IpConfigurationSystem& system) {
    AddressValues values;
    if (const auto data = system.ReadRegistryData(key, valueIpAddress)) values.addresses = AddressListFrom(*data);
    if (const auto data = system.ReadRegistryData(key, valueSubnetMask)) values.masks = AddressListFrom(*data);
    if (const auto data = system.ReadRegistryData(key, valueEnableDhcp)) values.dhcp = DhcpSwitchFrom(*data);
    return values;
}

// Puts the backed-up values back into the interface key: each one the backup
// holds (checked again), and none of those it does not hold.
void RestoreBackup(const std::string& adapterGuid, IpConfigurationSystem& system) {
    const std::string backupKey = AddressBackupKeyPath(adapterGuid);
    const std::string key = InterfaceKeyPath(adapterGuid);
    const AddressValues values = ReadAddressValues(backupKey, system);
    const auto put = [&](const char* name, const std::optional<RegistryData>& data) {
        if (data)
            system.WriteRegistryData(key, name, *data);
        else
            system.DeleteRegistryValue(key, name);
    };
    put(valueIpAddress, values.addresses ? std::optional(AddressListData(*values.addresses)) : std::nullopt);
    put(valueSubnetMask, values.masks ? std::optional(AddressListData(*values.masks)) : std::nullopt);
    put(valueEnableDhcp, values.dhcp ? std::optional(DwordData(*values.dhcp)) : std::nullopt);
}

// An earlier version's backup file becomes the backup, when there is none
// yet and the file is that adapter's address values and nothing else; it is
// removed once they are kept. Any other file stays as it is, unread again.
void AdoptLegacyBackup(const IpConfigurationRequest& request, IpConfigurationSystem& system) {
    if (request.legacyBackupFolder.empty() || BackupTaken(request.adapterGuid, system)) return;
    const std::string file = BackupFilePath(request.legacyBackupFolder, request.adapterGuid);
    if (!system.FileExists(file)) return;
    const auto bytes = system.ReadWholeFile(file);
    if (!bytes) return;
    const auto values = ParseLegacyBackup(*bytes, request.adapterGuid);
    if (values && WriteBackup(request.adapterGuid, *values, system)) system.RemoveFile(file);
}

}  // namespace

void SetFixedAddress(const std::string& adapterGuid, const std::string& scopeAddress, IpConfigurationSystem& system) {
    RunTool(system, disallowTool, disallowParameters);
    const std::string key = InterfaceKeyPath(adapterGuid);
    system.WriteRegistryMultiString(key, valueIpAddress, scopeAddress);
    system.WriteRegistryMultiString(key, valueSubnetMask, fixedSubnetMask);
}

void ClearFixedAddress(const std::string& adapterGuid, IpConfigurationSystem& system) {
    RunTool(system, disallowTool, disallowParameters);
    const std::string key = InterfaceKeyPath(adapterGuid);
    system.DeleteRegistryValue(key, valueIpAddress);
    system.DeleteRegistryValue(key, valueSubnetMask);
}

IpConfigurationOutcome ApplyIpConfiguration(const IpConfigurationRequest& request, IpConfigurationSystem& system) {
    const bool adapterKnown = IsBracedGuid(request.adapterGuid);
    // The placeholder is no address, and without an adapter the interface key
    // would be the parent of every adapter's: neither may reach the system.
    if (request.fixedAddress && (!adapterKnown || !IsIpv4Address(request.scopeAddress)))
        return IpConfigurationOutcome::refused;
    if (!adapterKnown) {
        system.DeleteRegistryValue(productKey, valueSelfAssignIPAddress);
        return IpConfigurationOutcome::cleared;
    }

    AdoptLegacyBackup(request, system);
    // An existing backup was taken before an earlier change and is the one
    // worth keeping: it is never taken again over it.
    const auto takeIfMissing = [&]() -> bool {
        if (BackupTaken(request.adapterGuid, system)) return false;
        WriteBackup(request.adapterGuid, ReadAddressValues(InterfaceKeyPath(request.adapterGuid), system), system);
        return true;
    };

    const std::string recorded = system.ReadRegistryString(productKey, valueBackupTcpipHostedNetwork);
    const bool backupRecorded = recorded == "1";
    if (backupRecorded) takeIfMissing();
    if (!backupRecorded && system.ReadRegistryString(productKey, valueSelfAssignIPAddress) == "1") takeIfMissing();

    if (request.fixedAddress) {
        if (!(backupRecorded && BackupTaken(request.adapterGuid, system)) && takeIfMissing())
            system.WriteRegistryString(productKey, valueBackupTcpipHostedNetwork, "1");
        system.WriteRegistryString(productKey, valueSelfAssignIPAddress, "1");
        SetFixedAddress(request.adapterGuid, request.scopeAddress, system);
        return IpConfigurationOutcome::applied;
    }
    if (BackupTaken(request.adapterGuid, system)) {
        system.DeleteRegistryValue(productKey, valueSelfAssignIPAddress);
        ClearFixedAddress(request.adapterGuid, system);
        RestoreBackup(request.adapterGuid, system);
    } else {
        ClearFixedAddress(request.adapterGuid, system);
        system.DeleteRegistryValue(productKey, valueSelfAssignIPAddress);
        system.DeleteRegistryValue(productKey, valueBackupTcpipHostedNetwork);
    }
    return IpConfigurationOutcome::cleared;
}

}  // namespace wavenest
