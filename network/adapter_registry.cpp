#include "network/adapter_registry.h"

#include <cstdint>

#include "app/constants.h"

namespace wavenest {

namespace {

std::string AddressOrPlaceholder(const std::string& value) {
    return value == registryError ? std::string(unknownAddress) : value;
}

bool IsHostedAdapter(const std::string& driverDescription) {
    return driverDescription == hostedAdapterDescription || driverDescription == hostedMiniportDescription;
}

RegistryResult DeleteOne(const SubkeyDeletion& deleteSubkey, const RegistryKey& root, const std::string& path) {
    return deleteSubkey ? deleteSubkey(root, path) : root.DeleteSubkey(path);
}

}  // namespace

NetworkConfiguration ReadNetworkConfiguration() {
    NetworkConfiguration found;
    {
        const RegistryKey adapters = RegistryKey::Open(adapterClassKey, RegistryAccess::readWrite);
        if (adapters.IsOpen()) {
            const std::string propertiesPath = std::string(adapterClassKey) + "\\Properties";
            std::string name;
            for (std::uint32_t index = 0; adapters.SubkeyName(index, name) == RegistryResult::ok; ++index) {
                const std::string adapterPath = std::string(adapterClassKey) + "\\" + name;
                // The class's own settings: no adapter is listed after it.
                if (adapterPath == propertiesPath) break;
                if (!IsHostedAdapter(ReadRegistryString(adapterPath, "DriverDesc"))) continue;
                found.hostedAdapterGuid = ReadRegistryString(adapterPath, "NetCfgInstanceId");
                found.hostedConnectionName = ReadRegistryString(
                    std::string(networkConnectionsKey) + "\\" + found.hostedAdapterGuid + "\\Connection", "Name");
            }
        }
    }
    found.icsScopeAddress = AddressOrPlaceholder(ReadRegistryString(sharedAccessParametersKey, "ScopeAddress"));
    found.icsDhcpAddress = AddressOrPlaceholder(ReadRegistryString(sharedAccessParametersKey, "StandaloneDhcpAddress"));

    // Opens it when it exists, creates it otherwise; without administrator
    // rights neither works and the values below read as absent.
    (void)RegistryKey::Create(productKey, RegistryAccess::full);
    found.sharedConnectionValue = ReadRegistryString(productKey, valueSharedConnection);
    found.showUpdateDialogValue = ReadRegistryString(productKey, valueShowUpdateDialog);
    found.selfAssignIPAddressValue = ReadRegistryString(productKey, valueSelfAssignIPAddress);
    return found;
}

std::optional<std::string> RecordedSharedConnection(const std::string& value) {
    if (value == registryError) return std::nullopt;
    return value;
}

bool ShowUpdateDialogFrom(const std::string& value) { return value != "0"; }

std::optional<bool> SelfAssignFrom(const std::string& value) {
    if (value == registryError) return std::nullopt;
    return value == "1";
}

bool DeleteRegistryTree(const RegistryKey& root, const std::string& rootPath, const std::string& subkeyPath,
                        const SubkeyDeletion& deleteSubkey) {
    if (DeleteOne(deleteSubkey, root, subkeyPath) == RegistryResult::ok) return true;
    {
        const RegistryKey key = RegistryKey::Open(rootPath + "\\" + subkeyPath, RegistryAccess::read);
        if (!key.IsOpen()) return key.Result() == RegistryResult::notFound;
        // Children first, always the first remaining one: each deletion moves
        // the others up.
        std::string child;
        while (key.SubkeyName(0, child) == RegistryResult::ok) {
            if (!DeleteRegistryTree(root, rootPath, subkeyPath + "\\" + child, deleteSubkey)) break;
        }
    }
    return DeleteOne(deleteSubkey, root, subkeyPath) == RegistryResult::ok;
}

void DeleteWirelessProfiles(const SubkeyDeletion& deleteSubkey) {
    const RegistryKey profiles = RegistryKey::Open(networkProfilesKey, RegistryAccess::readWrite);
    if (!profiles.IsOpen()) return;
    std::string name;
    std::uint32_t index = 0;
    while (profiles.SubkeyName(index, name) == RegistryResult::ok) {
        // NameType is a number; 71 read as text is "G".
        const std::string nameType = ReadRegistryString(std::string(networkProfilesKey) + "\\" + name, "NameType");
        const bool deleted =
            !nameType.empty() && nameType[0] == 'G' && DeleteRegistryTree(profiles, networkProfilesKey, name, deleteSubkey);
        // A deletion moves the following profiles down onto this index.
        if (!deleted) ++index;
    }
}

}  // namespace wavenest
