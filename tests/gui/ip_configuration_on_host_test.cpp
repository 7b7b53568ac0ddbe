// The fixed hotspot address on a simulated machine: the backup kept under the
// program's key and restored from there, the registry values, what the
// machine's journal shows, and an earlier version's backup file read as data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/constants.h"
#include "system/system_operations.h"
#include "network/adapter_registry.h"
#include "network/address_backup.h"
#include "network/ip_configuration.h"
#include "simulated_host.h"

using namespace wavenest;

namespace {

// The journal's command lines, in order.
std::vector<std::string> JournalLines(const SimulatedHost& host) {
    std::vector<std::string> lines;
    std::istringstream in(host.Journal());
    for (std::string entry; std::getline(in, entry);) {
        const auto json = nlohmann::json::parse(entry, nullptr, false);
        if (json.is_object()) lines.push_back(json.value("line", std::string()));
    }
    return lines;
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& part) {
    std::size_t n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos;
    return n;
}


}  // namespace

TEST(IpConfigurationOnHost, BackupChangeRestoreAndNoSecondBackup) {
    SimulatedHost host;
    ASSERT_TRUE(host.ok);
    const NetworkConfiguration network = ReadNetworkConfiguration();  // also makes the program's key
    ASSERT_TRUE(IsBracedGuid(network.hostedAdapterGuid)) << network.hostedAdapterGuid;
    ASSERT_EQ(network.icsScopeAddress, "192.168.137.1");
    const std::string userFolder = host.folder + "/AppData/Wavenest/";
    const std::string key = InterfaceKeyPath(network.hostedAdapterGuid);
    const std::string backupKey = AddressBackupKeyPath(network.hostedAdapterGuid);
    const IpConfigurationRequest tick{true, network.hostedAdapterGuid, network.icsScopeAddress, userFolder};
    IpConfigurationRequest clear = tick;
    clear.fixedAddress = false;
    const auto dhcpBefore = ReadRegistryData(key, "EnableDHCP");
    ASSERT_TRUE(dhcpBefore);

    // YES the first time: the adapter's values kept under the program's key,
    // then the disallow and the values. No reg, no command interpreter.
    ASSERT_EQ(ApplyIpConfiguration(tick, SystemIpConfiguration()), IpConfigurationOutcome::applied);
    auto lines = JournalLines(host);
    EXPECT_EQ(Count(lines, "reg "), 0u);
    EXPECT_EQ(Count(lines, "cmd "), 0u);
    EXPECT_EQ(Count(lines, "mode=disallow"), 1u);
    EXPECT_EQ(ReadRegistryString(backupKey, "Taken"), "1");
    EXPECT_EQ(ReadRegistryData(backupKey, "EnableDHCP"), dhcpBefore);
    EXPECT_EQ(ReadRegistryString(productKey, valueBackupTcpipHostedNetwork), "1");
    EXPECT_EQ(ReadRegistryString(productKey, valueSelfAssignIPAddress), "1");
    EXPECT_EQ(ReadRegistryString(key, "IPAddress"), "192.168.137.1");
    EXPECT_EQ(ReadRegistryString(key, "SubnetMask"), "255.255.255.0");

    // Cleared: the values go, the backed-up ones come back; backup and record stay.
    ASSERT_EQ(ApplyIpConfiguration(clear, SystemIpConfiguration()), IpConfigurationOutcome::cleared);
    EXPECT_EQ(ReadRegistryString(key, "IPAddress"), registryError);
    EXPECT_EQ(ReadRegistryData(key, "EnableDHCP"), dhcpBefore);
    EXPECT_EQ(ReadRegistryString(productKey, valueSelfAssignIPAddress), registryError);
    EXPECT_EQ(ReadRegistryString(productKey, valueBackupTcpipHostedNetwork), "1");
    EXPECT_EQ(ReadRegistryString(backupKey, "Taken"), "1");

    // YES again: the earlier backup is kept as it is.
    WriteRegistryData(key, "EnableDHCP", DwordData(0));
    ASSERT_EQ(ApplyIpConfiguration(tick, SystemIpConfiguration()), IpConfigurationOutcome::applied);
    EXPECT_EQ(ReadRegistryData(backupKey, "EnableDHCP"), dhcpBefore);
    EXPECT_EQ(ReadRegistryString(key, "IPAddress"), "192.168.137.1");
}

// A backup file planted in the user's folder, holding a Run value, is never
// imported: the value does not appear and the file stays as it is. An
// earlier version's genuine backup (what its reg export wrote) is restored
// and then removed.
TEST(IpConfigurationOnHost, APlantedBackupIsNeverImportedAndAnOldOneIsRestored) {
    SimulatedHost host;
    ASSERT_TRUE(host.ok);
    const NetworkConfiguration network = ReadNetworkConfiguration();
    const std::string userFolder = host.folder + "/AppData/Wavenest/";
    std::filesystem::create_directories(userFolder);
    const std::string file = BackupFilePath(userFolder, network.hostedAdapterGuid);
    const std::string key = InterfaceKeyPath(network.hostedAdapterGuid);
    const std::string runKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    const IpConfigurationRequest clear{false, network.hostedAdapterGuid, network.icsScopeAddress, userFolder};

    WriteRegistryString(productKey, valueSelfAssignIPAddress, "1");
    WriteRegistryString(productKey, valueBackupTcpipHostedNetwork, "1");
    const std::string planted = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" + key +
                                "]\r\n\"EnableDHCP\"=dword:00000001\r\n\r\n[HKEY_LOCAL_MACHINE\\" + runKey +
                                "]\r\n\"Planted\"=\"C:\\\\Users\\\\Public\\\\x.exe\"\r\n";
    std::ofstream(file, std::ios::binary) << planted;
    ASSERT_EQ(ApplyIpConfiguration(clear, SystemIpConfiguration()), IpConfigurationOutcome::cleared);
    EXPECT_EQ(ReadRegistryString(runKey, "Planted"), registryError);
    std::ifstream kept(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), planted);
    EXPECT_EQ(Count(JournalLines(host), "reg "), 0u);

    // What an earlier version's backup holds: its values come back, the file goes.
    SimulatedHost fresh;
    const NetworkConfiguration again = ReadNetworkConfiguration();
    const std::string freshFolder = fresh.folder + "/AppData/Wavenest/";
    std::filesystem::create_directories(freshFolder);
    const std::string oldFile = BackupFilePath(freshFolder, again.hostedAdapterGuid);
    ASSERT_EQ(fresh.Admin("run " + SimulatedHost::Quote(fresh.folder) + " " +
                          SimulatedHost::Quote("reg export \"HKEY_LOCAL_MACHINE\\" + key + "\" \"" + oldFile + "\" /y")),
              0);
    const auto dhcpBefore = ReadRegistryData(key, "EnableDHCP");
    WriteRegistryString(productKey, valueSelfAssignIPAddress, "1");
    WriteRegistryString(productKey, valueBackupTcpipHostedNetwork, "1");
    WriteRegistryData(key, "EnableDHCP", DwordData(0));
    WriteRegistryMultiString(key, "IPAddress", "192.168.137.1");
    const IpConfigurationRequest clearAgain{false, again.hostedAdapterGuid, again.icsScopeAddress, freshFolder};
    ASSERT_EQ(ApplyIpConfiguration(clearAgain, SystemIpConfiguration()), IpConfigurationOutcome::cleared);
    EXPECT_EQ(ReadRegistryData(key, "EnableDHCP"), dhcpBefore);
    EXPECT_EQ(ReadRegistryString(key, "IPAddress"), registryError);
    EXPECT_FALSE(std::filesystem::exists(oldFile));
}
