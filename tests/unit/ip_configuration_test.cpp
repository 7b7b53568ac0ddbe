#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/constants.h"
#include "network/address_backup.h"
#include "network/ip_configuration.h"

using namespace wavenest;

namespace {

const std::string guid = "{1A2B3C4D-0000-1111-2222-333344445555}";
const std::string folder = "C:\\Users\\Jo Ann\\AppData\\Roaming\\Wavenest\\";
const std::string legacyFile = folder + "backup-tcpip-" + guid + ".txt";
const std::string interfaceKey = std::string(tcpipInterfacesKey) + "\\" + guid;
const std::string backupKey = AddressBackupKeyPath(guid);

// A machine in memory that writes down every step that changes it: values
// typed as stored, files by their bytes.
class FakeSystem final : public IpConfigurationSystem {
public:
    std::map<std::string, RegistryData> values;  // "key|name"
    std::map<std::string, std::string> files;
    std::vector<std::string> steps;

    static std::string Where(const std::string& key) {
        return key == interfaceKey ? "interface " : key == backupKey ? "backup " : "";
    }
    std::string ReadRegistryString(const std::string& key, const std::string& name) override {
        const auto it = values.find(key + "|" + name);
        if (it == values.end()) return registryError;
        std::string text;
        for (std::size_t i = 0; i + 1 < it->second.bytes.size() && it->second.bytes[i]; i += 2)
            text += static_cast<char>(it->second.bytes[i]);
        return text;
    }
    int WriteRegistryString(const std::string& key, const std::string& name, const std::string& text) override {
        steps.push_back("write " + Where(key) + name + "=" + text);
        values[key + "|" + name] = AddressListData({text});  // the same bytes as REG_SZ, near enough here
        values[key + "|" + name].type = 1;
        return 1;
    }
    int WriteRegistryMultiString(const std::string& key, const std::string& name, const std::string& text) override {
        steps.push_back("write multi " + Where(key) + name + "=" + text);
        values[key + "|" + name] = AddressListData({text});
        return 1;
    }
    void DeleteRegistryValue(const std::string& key, const std::string& name) override {
        if (values.erase(key + "|" + name)) steps.push_back("delete " + Where(key) + name);
    }
    std::optional<RegistryData> ReadRegistryData(const std::string& key, const std::string& name) override {
        const auto it = values.find(key + "|" + name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    int WriteRegistryData(const std::string& key, const std::string& name, const RegistryData& data) override {
        steps.push_back("write " + Where(key) + name);
        values[key + "|" + name] = data;
        return 1;
    }
    bool keysWork = true;  // false: no backup can be kept
    bool CreateRegistryKey(const std::string&) override { return keysWork; }
    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    std::optional<std::string> ReadWholeFile(const std::string& path) override {
        const auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional(it->second);
    }
    void RemoveFile(const std::string& path) override {
        if (files.erase(path)) steps.push_back("remove file");
    }
    int RunSystemTool(const std::string& tool, const std::string& parameters, const std::string& directory,
                      int pauseMs) override {
        EXPECT_EQ(directory, "");
        EXPECT_EQ(pauseMs, 200);
        steps.push_back(tool == "netsh" && parameters == disallowParameters ? "disallow" : "run " + tool);
        return 0;
    }

    std::string Product(const char* name) { return ReadRegistryString(productKey, name); }
    std::optional<RegistryData> Interface(const char* name) { return ReadRegistryData(interfaceKey, name); }
};

IpConfigurationOutcome Apply(FakeSystem& system, bool ticked, const std::string& scope = "192.168.137.1",
                             const std::string& adapter = guid) {
    system.steps.clear();
    return ApplyIpConfiguration({ticked, adapter, scope, folder}, system);
}

using Steps = std::vector<std::string>;

// What an earlier version's "reg export" of the interface key wrote: UTF-16
// with a byte-order mark, CR LF, long hex data continued on the next line.
std::string ExportedFile(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

const std::string ownKeyLine = "[HKEY_LOCAL_MACHINE\\" + interfaceKey + "]\r\n";
const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
// "192.168.1.5" then the list's end, as hex(7).
const std::string addressHex =
    "hex(7):31,00,39,00,32,00,2e,00,31,00,36,00,38,00,2e,00,31,00,2e,00,\\\r\n  35,00,00,00,00,00";

}  // namespace

TEST(IpConfiguration, TheStateTableFromFirstUseToRestore) {
    FakeSystem system;
    system.values[interfaceKey + "|EnableDHCP"] = DwordData(1);
    // YES the first time: the adapter's values kept under the program's key
    // (the mark last), the backup recorded, then the change after the disallow.
    EXPECT_EQ(Apply(system, true), IpConfigurationOutcome::applied);
    EXPECT_EQ(system.steps, (Steps{"write backup EnableDHCP", "write backup Taken=1",
                                   "write BackupTcpipHostedNetwork=1", "write SelfAssignIPAddress=1", "disallow",
                                   "write multi interface IPAddress=192.168.137.1",
                                   "write multi interface SubnetMask=255.255.255.0"}));

    // Cleared: the fixed values go and exactly the backed-up ones come back;
    // the backup and its record stay.
    EXPECT_EQ(Apply(system, false), IpConfigurationOutcome::cleared);
    EXPECT_EQ(system.steps, (Steps{"delete SelfAssignIPAddress", "disallow", "delete interface IPAddress",
                                   "delete interface SubnetMask", "write interface EnableDHCP"}));
    EXPECT_EQ(system.Interface("EnableDHCP"), DwordData(1));
    EXPECT_EQ(system.Product(valueBackupTcpipHostedNetwork), "1");

    // YES again with the backup present and recorded: nothing taken again.
    EXPECT_EQ(Apply(system, true), IpConfigurationOutcome::applied);
    EXPECT_EQ(system.steps, (Steps{"write SelfAssignIPAddress=1", "disallow",
                                   "write multi interface IPAddress=192.168.137.1",
                                   "write multi interface SubnetMask=255.255.255.0"}));

    // Cleared with no backup, and none can be kept: both product values go.
    system.keysWork = false;
    for (const char* name : {"IPAddress", "SubnetMask", "EnableDHCP", "Taken"}) system.values.erase(backupKey + "|" + name);
    system.values.erase(std::string(productKey) + "|" + valueBackupTcpipHostedNetwork);
    EXPECT_EQ(Apply(system, false), IpConfigurationOutcome::cleared);
    EXPECT_EQ(system.steps, (Steps{"disallow", "delete interface IPAddress", "delete interface SubnetMask",
                                   "delete SelfAssignIPAddress"}));
}

// A backup value that is not the adapter's address data (changed in the
// registry since, say) is not written back.
TEST(IpConfiguration, OnlyWellFormedBackedUpValuesAreRestored) {
    FakeSystem system;
    system.values[backupKey + "|Taken"] = AddressListData({"1"});
    system.values[backupKey + "|Taken"].type = 1;
    system.values[backupKey + "|IPAddress"] = AddressListData({"10.0.0.7"});
    system.values[backupKey + "|SubnetMask"] = AddressListData({"C:\\evil.exe"});
    system.values[backupKey + "|EnableDHCP"] = DwordData(7);
    system.values[backupKey + "|NameServer"] = AddressListData({"6.6.6.6"});
    system.values[std::string(productKey) + "|" + valueSelfAssignIPAddress] = AddressListData({"1"});
    EXPECT_EQ(Apply(system, false), IpConfigurationOutcome::cleared);
    EXPECT_EQ(system.Interface("IPAddress"), AddressListData({"10.0.0.7"}));
    EXPECT_FALSE(system.Interface("SubnetMask"));
    EXPECT_FALSE(system.Interface("EnableDHCP"));
    EXPECT_FALSE(system.Interface("NameServer"));
}

// An earlier version's backup file in the user's folder is data: the
// adapter's own address values are kept under the program's key and the file
// goes; anything else is refused, left where it is, and nothing of it reaches
// the registry.
TEST(IpConfiguration, AnEarlierVersionsBackupFileIsReadAsDataOnly) {
    const std::string good = header + ownKeyLine + "\"EnableDHCP\"=dword:00000000\r\n\"IPAddress\"=" + addressHex +
                             "\r\n\"Domain\"=\"\"\r\n\"Lease\"=dword:00000e10\r\n\r\n";
    {
        FakeSystem system;
        system.files[legacyFile] = ExportedFile(good);
        system.values[std::string(productKey) + "|" + valueBackupTcpipHostedNetwork] = AddressListData({"1"});
        system.values[std::string(productKey) + "|" + valueSelfAssignIPAddress] = AddressListData({"1"});
        EXPECT_EQ(Apply(system, false), IpConfigurationOutcome::cleared);
        EXPECT_FALSE(system.FileExists(legacyFile));
        EXPECT_EQ(system.Interface("IPAddress"), AddressListData({"192.168.1.5"}));
        EXPECT_EQ(system.Interface("EnableDHCP"), DwordData(0));
        EXPECT_FALSE(system.Interface("Domain"));
        EXPECT_FALSE(system.Interface("Lease"));
    }
    const std::string runKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"another key", header + runKey + "\"Planted\"=\"C:\\\\x.exe\"\r\n"},
        {"the adapter's key and another", good + runKey + "\"Planted\"=\"C:\\\\x.exe\"\r\n"},
        {"a deletion", header + ownKeyLine + "\"EnableDHCP\"=-\r\n"},
        {"a key's deletion", header + "[-HKEY_LOCAL_MACHINE\\" + interfaceKey + "]\r\n"},
        {"another adapter", header + "[HKEY_LOCAL_MACHINE\\" + std::string(tcpipInterfacesKey) +
                                "\\{00000000-0000-0000-0000-000000000000}]\r\n\"EnableDHCP\"=dword:00000001\r\n"},
        {"an address that is none", header + ownKeyLine + "\"IPAddress\"=hex(7):41,00,00,00,00,00\r\n"},
        {"a text address", header + ownKeyLine + "\"IPAddress\"=\"192.168.1.5\"\r\n"},
        {"a switch of 2", header + ownKeyLine + "\"EnableDHCP\"=dword:00000002\r\n"},
        {"no header", ownKeyLine + "\"EnableDHCP\"=dword:00000001\r\n"},
        {"a value before any key", header + "\"EnableDHCP\"=dword:00000001\r\n" + ownKeyLine},
        {"no key", header},
    };
    for (const auto& c : refused) {
        FakeSystem system;
        system.files[legacyFile] = ExportedFile(c.text);
        system.values[interfaceKey + "|EnableDHCP"] = DwordData(1);
        system.values[std::string(productKey) + "|" + valueSelfAssignIPAddress] = AddressListData({"1"});
        EXPECT_EQ(Apply(system, false), IpConfigurationOutcome::cleared) << c.what;
        EXPECT_TRUE(system.FileExists(legacyFile)) << c.what;
        for (const auto& [name, data] : system.values)
            EXPECT_TRUE(name.rfind(interfaceKey, 0) != 0 || name == interfaceKey + "|EnableDHCP") << c.what << name;
        EXPECT_EQ(system.Interface("EnableDHCP"), DwordData(1)) << c.what;
        // The backup taken is the adapter's own values, nothing of the file's.
        EXPECT_FALSE(system.ReadRegistryData(backupKey, "IPAddress")) << c.what;
        for (const auto& [name, data] : system.values)
            EXPECT_TRUE(name.rfind(interfaceKey, 0) == 0 || name.rfind(backupKey, 0) == 0 ||
                        name.rfind(std::string(productKey) + "|", 0) == 0)
                << c.what << name;
    }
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
    system.values[std::string(productKey) + "|" + valueSelfAssignIPAddress] = AddressListData({"1"});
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
