// The hosted adapter's registry configuration and the wireless profile
// removal, against the simulated host's registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/constants.h"
#include "network/adapter_registry.h"
#include "tests/unit/simulated_machine.h"

using wavenest::test::SimulatedMachine;

namespace {

const std::string classKey = std::string("HKEY_LOCAL_MACHINE\\") + wavenest::adapterClassKey;
const std::string connectionsKey = std::string("HKEY_LOCAL_MACHINE\\") + wavenest::networkConnectionsKey;
const std::string profilesKey = std::string("HKEY_LOCAL_MACHINE\\") + wavenest::networkProfilesKey;

std::string Adapter(const std::string& subkey, const std::string& description, const std::string& guid) {
    std::string text = "[" + classKey + "\\" + subkey + "]\r\n\"DriverDesc\"=\"" + description + "\"\r\n";
    if (!guid.empty()) text += "\"NetCfgInstanceId\"=\"" + guid + "\"\r\n";
    return text + "\r\n";
}

std::string Connection(const std::string& guid, const std::string& name) {
    return "[" + connectionsKey + "\\" + guid + "\\Connection]\r\n\"Name\"=\"" + name + "\"\r\n\r\n";
}

std::string Profile(const std::string& subkey, int nameType) {
    char number[16];
    std::snprintf(number, sizeof number, "%08x", nameType);
    return "[" + profilesKey + "\\" + subkey + "]\r\n\"NameType\"=dword:" + number + "\r\n\r\n";
}

std::string TwoDigits(int i) { return (i < 10 ? "000" : "00") + std::to_string(i); }

std::vector<std::string> RemainingProfiles(const SimulatedMachine& machine, const std::vector<std::string>& names) {
    std::vector<std::string> left;
    for (const auto& name : names)
        if (machine.KeyExists(std::string(wavenest::networkProfilesKey) + "\\" + name)) left.push_back(name);
    return left;
}

}  // namespace

TEST(AdapterRegistry, FindsTheHostedAdapterBeforePropertiesAndReadsTheSharingAddresses) {
    std::string reg = "[" + classKey + "]\r\n\r\n";
    for (int i = 0; i <= 12; ++i)
        reg += i == 11 ? Adapter("0011", wavenest::hostedAdapterDescription, "{GUID-0011}")
                       : Adapter(TwoDigits(i), "WAN Miniport " + std::to_string(i), "{GUID-" + TwoDigits(i) + "}");
    // Enumerated after "Properties" (alphabetical on upper case): never read.
    reg += "[" + classKey + "\\Properties]\r\n\r\n";
    reg += Adapter("Q0001", wavenest::hostedMiniportDescription, "{GUID-AFTER}");
    reg += Connection("{GUID-0011}", "Local Area Connection* 12");
    reg += Connection("{GUID-AFTER}", "Never");
    reg += "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters]\r\n"
           "\"ScopeAddress\"=\"192.168.137.1\"\r\n\r\n";
    SimulatedMachine machine(reg);
    ASSERT_TRUE(machine.Imported());

    const auto found = wavenest::ReadNetworkConfiguration();
    EXPECT_EQ(found.hostedAdapterGuid, "{GUID-0011}");
    EXPECT_EQ(found.hostedConnectionName, "Local Area Connection* 12");
    EXPECT_EQ(found.icsScopeAddress, "192.168.137.1");
    EXPECT_EQ(found.icsDhcpAddress, "[*.*.*.*]");
}

TEST(AdapterRegistry, TheLaterMatchWinsAndDescriptionsCompareWithCase) {
    SimulatedMachine machine("[" + classKey + "]\r\n\r\n" +
                             Adapter("0003", wavenest::hostedMiniportDescription, "{OLDER}") +
                             Adapter("0007", wavenest::hostedAdapterDescription, "{NEWER}") +
                             Adapter("0009", "microsoft hosted network virtual adapter", "{LOWER-CASE}") +
                             Adapter("0010", "MICROSOFT WAVENEST MINIPORT ADAPTER", "{UPPER-CASE}") +
                             Connection("{OLDER}", "Older") + Connection("{NEWER}", "Newer") +
                             Connection("{LOWER-CASE}", "Lower") + Connection("{UPPER-CASE}", "Upper"));
    ASSERT_TRUE(machine.Imported());
    const auto found = wavenest::ReadNetworkConfiguration();
    EXPECT_EQ(found.hostedAdapterGuid, "{NEWER}");
    EXPECT_EQ(found.hostedConnectionName, "Newer");
}

TEST(AdapterRegistry, UnreadableOrMissingValuesGiveTheFixedTexts) {
    {
        // A matching adapter without its GUID: both values read as the error text.
        SimulatedMachine machine("[" + classKey + "]\r\n\r\n" + Adapter("0004", wavenest::hostedAdapterDescription, ""));
        ASSERT_TRUE(machine.Imported());
        const auto found = wavenest::ReadNetworkConfiguration();
        EXPECT_EQ(found.hostedAdapterGuid, "ERR0R");
        EXPECT_EQ(found.hostedConnectionName, "ERR0R");
    }
    {
        // An empty machine: no adapter, placeholders, and the product key is
        // created with none of the program's values in it.
        SimulatedMachine machine;
        const auto found = wavenest::ReadNetworkConfiguration();
        EXPECT_EQ(found.hostedAdapterGuid, "");
        EXPECT_EQ(found.hostedConnectionName, "");
        EXPECT_EQ(found.icsScopeAddress, "[*.*.*.*]");
        EXPECT_EQ(found.icsDhcpAddress, "[*.*.*.*]");
        EXPECT_TRUE(machine.KeyExists(wavenest::productKey));
        EXPECT_EQ(found.sharedConnectionValue, "ERR0R");
        EXPECT_EQ(found.showUpdateDialogValue, "ERR0R");
        EXPECT_EQ(found.selfAssignIPAddressValue, "ERR0R");
    }
}

TEST(AdapterRegistry, ProgramValuesAreReadAndInterpreted) {
    SimulatedMachine machine("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wavenest]\r\n\"SharedConnection\"=\"Ethernet 2\"\r\n"
                             "\"ShowUpdateDialog\"=\"0\"\r\n\"SelfAssignIPAddress\"=\"1\"\r\n\r\n");
    ASSERT_TRUE(machine.Imported());
    const auto found = wavenest::ReadNetworkConfiguration();
    EXPECT_EQ(wavenest::RecordedSharedConnection(found.sharedConnectionValue), std::optional<std::string>("Ethernet 2"));
    EXPECT_FALSE(wavenest::ShowUpdateDialogFrom(found.showUpdateDialogValue));
    EXPECT_EQ(wavenest::SelfAssignFrom(found.selfAssignIPAddressValue), std::optional<bool>(true));

    // The meanings of other texts.
    EXPECT_EQ(wavenest::RecordedSharedConnection("ERR0R"), std::nullopt);
    EXPECT_EQ(wavenest::RecordedSharedConnection(""), std::optional<std::string>(""));
    for (const char* shown : {"1", "ERR0R", "", "00", "yes"}) EXPECT_TRUE(wavenest::ShowUpdateDialogFrom(shown)) << shown;
    EXPECT_EQ(wavenest::SelfAssignFrom("0"), std::optional<bool>(false));
    EXPECT_EQ(wavenest::SelfAssignFrom("true"), std::optional<bool>(false));
    EXPECT_EQ(wavenest::SelfAssignFrom("ERR0R"), std::nullopt);
}

TEST(WirelessProfiles, OnlyNameType71IsDeletedWhereverItStands) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> profiles;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"71, 6, 71", {{"{A}", 71}, {"{B}", 6}, {"{C}", 71}}, {"{B}"}},
        {"71, 71", {{"{A}", 71}, {"{B}", 71}}, {}},
        {"6, 23", {{"{A}", 6}, {"{B}", 23}}, {"{A}", "{B}"}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        std::string reg = "[" + profilesKey + "]\r\n\r\n";
        std::vector<std::string> names;
        for (const auto& [name, type] : c.profiles) {
            reg += Profile(name, type);
            names.push_back(name);
        }
        SimulatedMachine machine(reg);
        ASSERT_TRUE(machine.Imported()) << c.what;
        wavenest::DeleteWirelessProfiles();
        EXPECT_EQ(RemainingProfiles(machine, names), c.left) << c.what;
        EXPECT_TRUE(machine.KeyExists(wavenest::networkProfilesKey)) << c.what;
    }
}

TEST(WirelessProfiles, AProfileWithSubkeysGoesWithAllOfThem) {
    SimulatedMachine machine("[" + profilesKey + "]\r\n\r\n" + Profile("{A}", 71) + "[" + profilesKey +
                             "\\{A}\\Details]\r\n\"X\"=\"1\"\r\n\r\n[" + profilesKey + "\\{A}\\Details\\Deeper]\r\n\r\n[" +
                             profilesKey + "\\{A}\\Other]\r\n\r\n" + Profile("{B}", 6));
    ASSERT_TRUE(machine.Imported());
    wavenest::DeleteWirelessProfiles();
    EXPECT_EQ(RemainingProfiles(machine, {"{A}", "{B}"}), std::vector<std::string>{"{B}"});
}

TEST(WirelessProfiles, AProfileThatCannotBeDeletedIsPassedOver) {
    SimulatedMachine machine("[" + profilesKey + "]\r\n\r\n" + Profile("{A}", 71) + Profile("{B}", 71) +
                             "[" + profilesKey + "\\{B}\\Locked]\r\n\r\n" + Profile("{C}", 6) + Profile("{D}", 71));
    ASSERT_TRUE(machine.Imported());
    // The simulated registry has no access control: refuse, as a key whose
    // permissions deny deletion does, every deletion of {B} and below it.
    std::vector<std::string> attempts;
    const wavenest::SubkeyDeletion denyB = [&](const wavenest::RegistryKey& root, const std::string& path) {
        attempts.push_back(path);
        if (path.rfind("{B}", 0) == 0 && path != "{B}\\Locked") return wavenest::RegistryResult::failed;
        return root.DeleteSubkey(path);
    };
    wavenest::DeleteWirelessProfiles(denyB);
    EXPECT_EQ(RemainingProfiles(machine, {"{A}", "{B}", "{C}", "{D}"}), (std::vector<std::string>{"{B}", "{C}"}));
    // Its child could go; the key itself was tried again and stays.
    EXPECT_FALSE(machine.KeyExists(std::string(wavenest::networkProfilesKey) + "\\{B}\\Locked"));
    EXPECT_EQ(attempts, (std::vector<std::string>{"{A}", "{B}", "{B}\\Locked", "{B}", "{D}"}));
}

TEST(WirelessProfiles, DeletingATreeThatIsNotThereSucceeds) {
    SimulatedMachine machine("[" + profilesKey + "]\r\n\r\n");
    ASSERT_TRUE(machine.Imported());
    const auto root = wavenest::RegistryKey::Open(wavenest::networkProfilesKey, wavenest::RegistryAccess::full);
    ASSERT_TRUE(root.IsOpen());
    EXPECT_TRUE(wavenest::DeleteRegistryTree(root, wavenest::networkProfilesKey, "{Absent}"));
    EXPECT_TRUE(wavenest::DeleteRegistryTree(root, wavenest::networkProfilesKey, "{Absent}\\Child"));
}
