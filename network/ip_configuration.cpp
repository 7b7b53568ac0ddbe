#include "network/ip_configuration.h"

#include <cctype>

#include "app/constants.h"
#include "app/no_case.h"
#include "app/windows_command_line.h"

namespace wavenest {

namespace {

void RunTool(IpConfigurationSystem& system, const char* tool, const std::string& parameters) {
    system.RunAndWait("open", tool, parameters, "", ipConfigurationPauseMs);
}

}  // namespace

bool IsIpv4Address(const std::string& text) {
    int parts = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 4) {
            value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        ++parts;
        if (i == text.size()) return parts == 4;
        if (text[i] != '.' || parts == 4) return false;
        ++i;
    }
}

bool IsBracedGuid(const std::string& text) {
    // {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != '-' : !IsHexDigit(text[i])) return false;
    }
    return true;
}

std::string BackupFilePath(const std::string& dataFolder, const std::string& adapterGuid) {
    return dataFolder + "backup-tcpip-" + adapterGuid + ".txt";
}

std::string InterfaceKeyPath(const std::string& adapterGuid) {
    return std::string(tcpipInterfacesKey) + "\\" + adapterGuid;
}

std::string ExportParameters(const std::string& adapterGuid, const std::string& backupFile) {
    return "export " + QuoteArgument("HKEY_LOCAL_MACHINE\\" + InterfaceKeyPath(adapterGuid)) + " " +
           QuoteArgument(backupFile) + " /y";
}

std::string ImportParameters(const std::string& backupFile) { return "import " + QuoteArgument(backupFile); }

void SetFixedAddress(const std::string& adapterGuid, const std::string& scopeAddress, IpConfigurationSystem& system) {
    RunTool(system, disallowTool, disallowParameters);
    const std::string key = InterfaceKeyPath(adapterGuid);
    system.WriteRegistryMultiString(key, "IPAddress", scopeAddress);
    system.WriteRegistryMultiString(key, "SubnetMask", fixedSubnetMask);
}

void ClearFixedAddress(const std::string& adapterGuid, IpConfigurationSystem& system) {
    RunTool(system, disallowTool, disallowParameters);
    const std::string key = InterfaceKeyPath(adapterGuid);
    system.DeleteRegistryValue(key, "IPAddress");
    system.DeleteRegistryValue(key, "SubnetMask");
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

    const std::string backupFile = BackupFilePath(request.dataFolder, request.adapterGuid);
    // An existing backup was taken before an earlier change and is the one
    // worth keeping: it is never exported over.
    const auto exportIfMissing = [&]() -> bool {
        if (system.FileExists(backupFile)) return false;
        RunTool(system, registryTool, ExportParameters(request.adapterGuid, backupFile));
        return true;
    };

    const std::string recorded = system.ReadRegistryString(productKey, valueBackupTcpipHostedNetwork);
    const bool backupRecorded = recorded == "1";
    if (backupRecorded) exportIfMissing();
    if (!backupRecorded && system.ReadRegistryString(productKey, valueSelfAssignIPAddress) == "1") exportIfMissing();

    if (request.fixedAddress) {
        if (!(backupRecorded && system.FileExists(backupFile)) && exportIfMissing())
            system.WriteRegistryString(productKey, valueBackupTcpipHostedNetwork, "1");
        system.WriteRegistryString(productKey, valueSelfAssignIPAddress, "1");
        SetFixedAddress(request.adapterGuid, request.scopeAddress, system);
        return IpConfigurationOutcome::applied;
    }
    if (system.FileExists(backupFile)) {
        system.DeleteRegistryValue(productKey, valueSelfAssignIPAddress);
        ClearFixedAddress(request.adapterGuid, system);
        RunTool(system, registryTool, ImportParameters(backupFile));
    } else {
        ClearFixedAddress(request.adapterGuid, system);
        system.DeleteRegistryValue(productKey, valueSelfAssignIPAddress);
        system.DeleteRegistryValue(productKey, valueBackupTcpipHostedNetwork);
    }
    return IpConfigurationOutcome::cleared;
}

}  // namespace wavenest
