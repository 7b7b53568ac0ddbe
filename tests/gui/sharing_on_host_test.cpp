// Internet Connection Sharing on a simulated machine: the sharing script run
// by the machine's script host exactly as the program runs it, and the
// machine's own record of what is shared.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/constants.h"
#include "system/system_operations.h"
#include "settings/working_files.h"
#include "network/sharing.h"
#include "simulated_host.h"

namespace {

const std::string hosted = "Local Area Connection* 12";

class SharingOnHost : public ::testing::Test {
protected:
    void SetUp() override { Prepare({}); }

    void Prepare(const std::string& profile, const std::string& dataFolderName = "Wave nest data") {
        host.reset();  // its environment goes before the next one's comes
        host = std::make_unique<SimulatedHost>(profile);
        ASSERT_TRUE(host->ok);
        // The hosted network allowed: its connection is one the sharing manager knows.
        ASSERT_EQ(host->Admin("run " + SimulatedHost::Quote(host->folder) +
                              " 'netsh wlan set hostednetwork mode=allow ssid=Cafe key=password1'"),
                  0);
        wavenest::RegistryKey::Create(wavenest::productKey, wavenest::RegistryAccess::full);
        // A working folder with spaces in its path, prepared as at start-up.
        std::filesystem::create_directories(host->folder + "/ProgramData");
        files.dataFolder = host->folder + "/ProgramData/" + dataFolderName + "/";
        wavenest::PrepareDataFolder(files);
        ASSERT_TRUE(wavenest::FileExists(files.SharingScript()));
    }

    wavenest::SharingScript Script() {
        return [this](const std::string& p, const std::string& q, const std::string& o) {
            ++scriptRuns;
            return wavenest::RunSharingScript(files.dataFolder, p, q, o, wavenest::RunAndWaitWithOutput);
        };
    }

    static std::string Recorded() {
        return wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueSharedConnection);
    }

    void Start(const std::string& chosen) {
        wavenest::PrepareSharing(state, chosen, hosted, Script(), {});
        wavenest::ApplySharing(state, hosted, Script(), {});
    }

    std::unique_ptr<SimulatedHost> host;
    wavenest::WorkingFiles files;
    wavenest::SharingState state;
    int scriptRuns = 0;
};

}  // namespace

TEST_F(SharingOnHost, TheMomentsOfSharingFollowTheMachine) {
    // First start with a connection chosen: shared and recorded.
    Start("Ethernet");
    EXPECT_EQ(host->Sharing(), hosted + ":private, Ethernet:public");
    EXPECT_EQ(Recorded(), "Ethernet");
    EXPECT_TRUE(state.sharingActive);
    EXPECT_EQ(scriptRuns, 1);

    // Started again with the same connection: the script does not run.
    Start("Ethernet");
    EXPECT_EQ(scriptRuns, 1);
    EXPECT_FALSE(state.shareOnStart);
    EXPECT_EQ(host->Sharing(), hosted + ":private, Ethernet:public");

    // Another connection: the old sharing goes, the new one comes.
    Start("Wi-Fi");
    EXPECT_EQ(scriptRuns, 3);
    EXPECT_EQ(host->Sharing(), hosted + ":private, Wi-Fi:public");
    EXPECT_EQ(Recorded(), "Wi-Fi");

    // Ad hoc: sharing removed, record deleted.
    Start("");
    EXPECT_EQ(host->Sharing(), "");
    EXPECT_EQ(Recorded(), "ERR0R");
    EXPECT_FALSE(state.sharingActive);
    EXPECT_EQ(state.sharedConnection, "");

    // A machine without sharing: the enable fails and nothing is recorded.
    ASSERT_EQ(host->Set("sharingInstalled", "false"), 0);
    Start("Ethernet");
    EXPECT_EQ(host->Sharing(), "");
    EXPECT_EQ(Recorded(), "ERR0R");
    EXPECT_FALSE(state.sharingActive);
    EXPECT_EQ(state.sharedConnection, "");
}

TEST_F(SharingOnHost, AFailedDisableLeavesTheOldSharingAndItsRecord) {
    Start("Ethernet");
    ASSERT_EQ(Recorded(), "Ethernet");
    ASSERT_EQ(host->Set("sharingInstalled", "false"), 0);
    Start("Wi-Fi");
    EXPECT_EQ(host->Sharing(), hosted + ":private, Ethernet:public");
    EXPECT_EQ(Recorded(), "Ethernet");
    EXPECT_TRUE(state.sharingActive);
    EXPECT_EQ(state.sharedConnection, "Ethernet");
}

TEST_F(SharingOnHost, ExitRemovesTheSharingWithoutWaiting) {
    Start("Ethernet");
    ASSERT_EQ(host->Sharing(), hosted + ":private, Ethernet:public");
    const auto plan = wavenest::PlanSharingAtExit(state, false, false);
    ASSERT_TRUE(plan.removeSharing);
    wavenest::RemoveSharingAtExit(state, files.dataFolder, hosted);
    EXPECT_EQ(Recorded(), "ERR0R");
    // The console script host removes it after the program has gone on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!host->Sharing().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(host->Sharing(), "");
}

// No command interpreter reads a name or the data folder's path: the first
// name below would, through cmd's %VAR:a=b% substitution over its own command
// line, have run netsh with the program's rights; the folder's %OS% and !x!
// would have been expanded.
TEST_F(SharingOnHost, ANameTheInterpreterTreatsSpeciallyIsSharedWholeAndRunsNothing) {
    const std::string names[] = {
        "%CMDCMDLINE:#=%#&netsh wlan stop hostednetwork &",
        "Home & calc",
        "Bob's \"Net\" & calc | more",
        "50% off %PATH% (fast) ^ <lan> !x!",
    };
    std::string connections;
    for (int i = 0; i < 4; ++i) {
        nlohmann::json c = {{"name", names[i]}, {"productName", "Adapter"}, {"adapterType", "Ethernet 802.3"},
                            {"status", 2},      {"index", 10 + i},         {"metric", 20 + i}};
        connections += (i ? "," : "") + c.dump();
    }
    Prepare("{\"connections\": [" + connections + "]}", "Wave %OS% & !x! (data)");
    for (const auto& name : names) {
        Start(name);
        EXPECT_EQ(host->Sharing(), hosted + ":private, " + name + ":public") << name;
        EXPECT_EQ(Recorded(), name);
    }
    // Every command the machine ran was the script host (and the set-up's
    // netsh): nothing of a name ran on its own.
    std::istringstream journal(host->Journal());
    int commands = 0;
    for (std::string entry; std::getline(journal, entry);) {
        const std::string line = nlohmann::json::parse(entry, nullptr, false).value("line", std::string());
        EXPECT_TRUE(line.rfind("cscript //Nologo //E:vbscript \"", 0) == 0 ||
                    line.rfind("netsh wlan set hostednetwork", 0) == 0)
            << line;
        ++commands;
    }
    // netsh; the first name enabled; each later one: the previous disabled, it enabled.
    EXPECT_EQ(commands, 1 + 1 + 2 * 3);
}

// A script planted or rewritten where others can write is never run: the old
// data folder's is not even looked at, and one in the working folder whose
// access list was opened up is refused. Every tool the machine ran was
// started from its system folder, by process creation.
TEST_F(SharingOnHost, APlantedOrRewrittenScriptIsNeverRun) {
    const std::string oldFolder = host->folder + "/AppData/Wavenest/";
    std::filesystem::create_directories(oldFolder);
    std::ofstream(oldFolder + "ics.vbs") << "' planted\n";
    Start("Ethernet");
    ASSERT_EQ(host->Sharing(), hosted + ":private, Ethernet:public");

    std::filesystem::permissions(files.SharingScript(), std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    const int runsBefore = scriptRuns;
    Start("Wi-Fi");
    EXPECT_GT(scriptRuns, runsBefore);
    EXPECT_EQ(host->Sharing(), hosted + ":private, Ethernet:public") << "the rewritable script ran";
    wavenest::RemoveSharingAtExit(state, files.dataFolder, hosted);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(host->Sharing(), hosted + ":private, Ethernet:public") << "the rewritable script ran at exit";

    std::istringstream journal(host->Journal());
    for (std::string entry; std::getline(journal, entry);) {
        const auto record = nlohmann::json::parse(entry, nullptr, false);
        const std::string line = record.value("line", std::string());
        EXPECT_EQ(line.find("AppData"), std::string::npos) << line;
        if (line.rfind("cscript", 0) == 0) {
            EXPECT_EQ(record.value("program", std::string()), host->folder + "/bin/cscript") << line;
        }
    }
}
