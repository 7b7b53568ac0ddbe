#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/constants.h"
#include "app/windows_command_line.h"
#include "network/ip_configuration.h"

using namespace wavenest;

namespace {

const std::string guid = "{1A2B3C4D-0000-1111-2222-333344445555}";
const std::string folder = "C:\\Users\\Jo Ann\\AppData\\Roaming\\Wavenest\\";
const std::string backup = folder + "backup-tcpip-" + guid + ".txt";
const std::string interfaceKey = std::string(tcpipInterfacesKey) + "\\" + guid;

// A machine in memory that writes down every step. The export creates its
// file; the registry answers "ERR0R" for what it does not hold.
class FakeSystem final : public IpConfigurationSystem {
public:
    std::map<std::string, std::string> values;  // "key|name" -> text
    std::set<std::string> files;
    std::vector<std::string> steps;
    bool exportWorks = true;  // false: the tool fails (no adapter key) and writes nothing

    std::string ReadRegistryString(const std::string& key, const std::string& name) override {
        const auto it = values.find(key + "|" + name);
        return it == values.end() ? registryError : it->second;
    }
    int WriteRegistryString(const std::string& key, const std::string& name, const std::string& text) override {
        steps.push_back("write " + name + "=" + text);
        values[key + "|" + name] = text;
        return 1;
    }
    int WriteRegistryMultiString(const std::string& key, const std::string& name, const std::string& text) override {
        steps.push_back("write multi " + (key == interfaceKey ? std::string("interface ") : key + " ") + name + "=" +
                        text);
        values[key + "|" + name] = text;
        return 1;
    }
    void DeleteRegistryValue(const std::string& key, const std::string& name) override {
        steps.push_back("delete " + (key == interfaceKey ? std::string("interface ") : std::string()) + name);
        values.erase(key + "|" + name);
    }
    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    int RunAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
                   const std::string& directory, int pauseMs) override {
        EXPECT_EQ(verb, "open");
        EXPECT_EQ(directory, "");
        EXPECT_EQ(pauseMs, 200);
        // Each tool is started directly: no command interpreter reads the paths.
        if (file == "reg" && parameters == ExportParameters(guid, backup)) {
            steps.push_back("export");
            if (exportWorks) files.insert(backup);
        } else if (file == "reg" && parameters == ImportParameters(backup)) {
            steps.push_back("import");
        } else if (file == "netsh" && parameters == disallowParameters) {
            steps.push_back("disallow");
        } else {
            steps.push_back("run " + file + " " + parameters);
        }
        return 0;
    }

    std::string Product(const char* name) { return ReadRegistryString(productKey, name); }
};

IpConfigurationOutcome Apply(FakeSystem& system, bool ticked, const std::string& scope = "192.168.137.1",
                             const std::string& adapter = guid) {
    system.steps.clear();
    return ApplyIpConfiguration({ticked, adapter, scope, folder}, system);
}

using Steps = std::vector<std::string>;

}  // namespace

TEST(IpConfiguration, CommandsQuoteThePathsAndNeverWaitForAQuestion) {
    EXPECT_EQ(ExportParameters(guid, backup),
              "export \"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\"
              "Interfaces\\" + guid + "\" \"" + backup + "\" /y");
    EXPECT_EQ(ImportParameters(backup), "import \"" + backup + "\"");
    // A data folder with what the command interpreter would expand or run, or
    // a trailing backslash before the closing quote, still reaches reg whole.
    const std::string odd = "C:\\Users\\Wave %OS% & !x! (data)\\\\";
    EXPECT_EQ(SplitArguments(ImportParameters(odd)), (std::vector<std::string>{"import", odd}));
}

TEST(IpConfiguration, TheStateTableFromFirstUseToRestore) {
    FakeSystem system;
    // Never used; YES the first time: one export, the backup recorded, then
    // the change after the disallow.
    EXPECT_EQ(Apply(system, true), IpConfigurationOutcome::applied);
    EXPECT_EQ(system.steps, (Steps{"export", "write BackupTcpipHostedNetwork=1", "write SelfAssignIPAddress=1",
                                   "disallow", "write multi interface IPAddress=192.168.137.1",
                                   "write multi interface SubnetMask=255.255.255.0"}));

    // Cleared with the backup present: the backup is imported after the
    // values are gone; the file and its record stay.
    EXPECT_EQ(Apply(system, false), IpConfigurationOutcome::cleared);
    EXPECT_EQ(system.steps, (Steps{"delete SelfAssignIPAddress", "disallow", "delete interface IPAddress",
                                   "delete interface SubnetMask", "import"}));
    EXPECT_EQ(system.Product(valueBackupTcpipHostedNetwork), "1");
    EXPECT_TRUE(system.files.count(backup));

    // YES again with the backup present and recorded: no export.
    EXPECT_EQ(Apply(system, true), IpConfigurationOutcome::applied);
    EXPECT_EQ(system.steps, (Steps{"write SelfAssignIPAddress=1", "disallow",
                                   "write multi interface IPAddress=192.168.137.1",
                                   "write multi interface SubnetMask=255.255.255.0"}));

    // Cleared with no backup file, and none can be made: both product values go.
    system.files.clear();
    system.exportWorks = false;
    system.values.erase(std::string(productKey) + "|" + valueBackupTcpipHostedNetwork);
    EXPECT_EQ(Apply(system, false), IpConfigurationOutcome::cleared);
    EXPECT_EQ(system.steps, (Steps{"export", "disallow", "delete interface IPAddress", "delete interface SubnetMask",
                                   "delete SelfAssignIPAddress", "delete BackupTcpipHostedNetwork"}));
}

TEST(IpConfiguration, AnExistingBackupIsNeverExportedOver) {
    FakeSystem system;
    // Applied, but its backup is not recorded: the older file stays as it is.
    system.values[std::string(productKey) + "|" + valueSelfAssignIPAddress] = "1";
    system.files.insert(backup);
    Apply(system, true);
    EXPECT_EQ(system.steps, (Steps{"write SelfAssignIPAddress=1", "disallow",
                                   "write multi interface IPAddress=192.168.137.1",
                                   "write multi interface SubnetMask=255.255.255.0"}));
    // Recorded but the file is gone: exported again before anything else.
    system.files.clear();
    system.values[std::string(productKey) + "|" + valueBackupTcpipHostedNetwork] = "1";
    Apply(system, false);
    EXPECT_EQ(system.steps.front(), "export");
    EXPECT_EQ(system.steps.back(), "import");
}

TEST(IpConfiguration, UnknownAddressOrAdapterChangesNothing) {
    struct Case {
        std::string scope, adapter;
    };
    for (const Case& c : {Case{"[*.*.*.*]", guid}, Case{"", guid}, Case{"192.168.137", guid},
                          Case{"192.168.137.256", guid}, Case{"1.2.3.4 & calc", guid},
                          Case{"192.168.137.1", ""}, Case{"192.168.137.1", "ERR0R"},
                          Case{"192.168.137.1", "{1A2B\" & calc & \"}"}}) {
        FakeSystem system;
        EXPECT_EQ(Apply(system, true, c.scope, c.adapter), IpConfigurationOutcome::refused) << c.scope << c.adapter;
        EXPECT_TRUE(system.steps.empty()) << c.scope << c.adapter;
    }
    // Clearing without an adapter only forgets the option.
    FakeSystem system;
    system.values[std::string(productKey) + "|" + valueSelfAssignIPAddress] = "1";
    EXPECT_EQ(Apply(system, false, "192.168.137.1", ""), IpConfigurationOutcome::cleared);
    EXPECT_EQ(system.steps, (Steps{"delete SelfAssignIPAddress"}));
}

TEST(IpConfiguration, AddressAndGuidShapes) {
    for (const char* good : {"192.168.137.1", "0.0.0.0", "255.255.255.255", "10.0.0.01"})
        EXPECT_TRUE(IsIpv4Address(good)) << good;
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1..3.4", "1.2.3.4.", "a.b.c.d", "1.2.3.1000", " 1.2.3.4",
                            "256.1.1.1", ".1.2.3", "1.2.3.4a", "1234.1.1.1", "Pixel-7", "fe80::1"})
        EXPECT_FALSE(IsIpv4Address(bad)) << bad;
    EXPECT_TRUE(IsBracedGuid("{4d36e972-e325-11ce-bfc1-08002be10318}"));
    EXPECT_FALSE(IsBracedGuid("4d36e972-e325-11ce-bfc1-08002be10318"));
    EXPECT_FALSE(IsBracedGuid("{4d36e972-e325-11ce-bfc1-08002be1031g}"));
}
