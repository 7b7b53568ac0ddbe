// The fixed hotspot address on a simulated machine: the backup exported and
// imported by the machine's own reg, started directly, the registry values,
// and the order of the steps in the machine's journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/constants.h"
#include "system/system_operations.h"
#include "network/adapter_registry.h"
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

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& part) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
    return lines.size();
}

}  // namespace

TEST(IpConfigurationOnHost, BackupChangeRestoreAndNoSecondExport) {
    SimulatedHost host;
    ASSERT_TRUE(host.ok);
    const NetworkConfiguration network = ReadNetworkConfiguration();  // also makes the program's key
    ASSERT_TRUE(IsBracedGuid(network.hostedAdapterGuid)) << network.hostedAdapterGuid;
    ASSERT_EQ(network.icsScopeAddress, "192.168.137.1");
    // A data folder whose path the command interpreter would split, cut or expand.
    const std::string dataFolder = host.folder + "/AppData/Wave %OS% & !x! (data)/";
    std::filesystem::create_directories(dataFolder);
    const std::string backup = BackupFilePath(dataFolder, network.hostedAdapterGuid);
    const std::string key = InterfaceKeyPath(network.hostedAdapterGuid);
    const IpConfigurationRequest tick{true, network.hostedAdapterGuid, network.icsScopeAddress, dataFolder};
    IpConfigurationRequest clear = tick;
    clear.fixedAddress = false;
    const std::string dhcpBefore = ReadRegistryString(key, "EnableDHCP");

    // YES the first time: exported before the disallow, then the values.
    ASSERT_EQ(ApplyIpConfiguration(tick, SystemIpConfiguration()), IpConfigurationOutcome::applied);
    auto lines = JournalLines(host);
    ASSERT_EQ(Count(lines, "reg export \"HKEY_LOCAL_MACHINE\\" + key + "\" \"" + backup + "\" /y"), 1u);
    EXPECT_EQ(Count(lines, "cmd "), 0u) << "no command interpreter read the path";
    EXPECT_LT(IndexOf(lines, "reg export"), IndexOf(lines, "mode=disallow"));
    EXPECT_TRUE(FileExists(backup));
    EXPECT_EQ(ReadRegistryString(productKey, valueBackupTcpipHostedNetwork), "1");
    EXPECT_EQ(ReadRegistryString(productKey, valueSelfAssignIPAddress), "1");
    EXPECT_EQ(ReadRegistryString(key, "IPAddress"), "192.168.137.1");
    EXPECT_EQ(ReadRegistryString(key, "SubnetMask"), "255.255.255.0");

    // Cleared: the values go, the backup comes back; file and record stay.
    ASSERT_EQ(ApplyIpConfiguration(clear, SystemIpConfiguration()), IpConfigurationOutcome::cleared);
    lines = JournalLines(host);
    EXPECT_EQ(Count(lines, "reg import \"" + backup + "\""), 1u);
    EXPECT_EQ(ReadRegistryString(key, "IPAddress"), registryError);
    EXPECT_EQ(ReadRegistryString(key, "EnableDHCP"), dhcpBefore);
    EXPECT_EQ(ReadRegistryString(productKey, valueSelfAssignIPAddress), registryError);
    EXPECT_EQ(ReadRegistryString(productKey, valueBackupTcpipHostedNetwork), "1");
    EXPECT_TRUE(FileExists(backup));

    // YES again: the earlier backup is kept, nothing exported.
    ASSERT_EQ(ApplyIpConfiguration(tick, SystemIpConfiguration()), IpConfigurationOutcome::applied);
    EXPECT_EQ(Count(JournalLines(host), "reg export"), 1u);
    EXPECT_EQ(ReadRegistryString(key, "IPAddress"), "192.168.137.1");
}
