// The hosted network's facts as the program reads them through wlanapi.dll,
// against the simulated library under Wine: the two share their declarations,
// and these cases check that the program's reading and the library's answers
// meet. scripts/test-windows-core puts the simulated library in the prefix's
// system folder and says so (WAVENEST_SIMULATED_WLANAPI=1); anywhere else the
// system's own library answers about the real machine, and the cases skip.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "system/system_library_win32.h"
#include "system/system_operations.h"
#include "system/system_wlan_win32.h"
#include "tests/unit/simulated_machine_win32.h"

namespace {

namespace fs = std::filesystem;

bool SimulatedLibrary() {
    const char* set = std::getenv("WAVENEST_SIMULATED_WLANAPI");
    return set && std::string(set) == "1";
}

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

using SimulatedMachine = wavenest::test::SimulatedWindowsMachine;

std::string Machine(const std::string& switches, const std::string& mode, const std::string& status) {
    return R"({"switches": {)" + switches + R"(},
  "wireless": {"driver": "Intel(R) Dual Band Wireless-AC 8265"},
  "hostedNetwork": {"mode": ")" + mode + R"(", "ssid": "Caf\u00e9 Net", "key": "a&b|c(d)e!",
    "keyUsage": "Persistent", "status": ")" + status + R"(", "startedAtMs": )" + std::to_string(NowMs() - 60000) +
           R"(, "bssid": "02:1a:2b:3c:4d:5e", "channel": 6, "maxClients": 50},
  "clients": [{"mac": "8C:85:90:12:34:56", "ip": "192.168.137.23", "joinAfterMs": 0, "ipAfterMs": 0},
              {"mac": "a4:c3:f0:aa:bb:cc", "joinAfterMs": 0, "ipAfterMs": 999999999}]})";
}

constexpr const char* allOn = R"("serviceRunning": true, "wirelessInterface": true, "hostedNetworkSupported": true)";

}  // namespace

TEST(SimulatedWlanLibrary, ARunningHostedNetworkReadsWithItsSettingsPeersAndKey) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated wlanapi.dll is not installed";
    SimulatedMachine machine;
    machine.Write(Machine(allOn, "Allowed", "Started"));
    const auto facts = wavenest::QueryHostedNetworkFacts();
    ASSERT_TRUE(facts.has_value());
    EXPECT_TRUE(facts->serviceRunning);
    EXPECT_TRUE(facts->wirelessInterface);
    EXPECT_TRUE(facts->hostedNetworkSupported);
    EXPECT_EQ(facts->phase, wavenest::HostedNetworkPhase::active);
    EXPECT_TRUE(facts->configured);
    EXPECT_EQ(facts->ssid, "Caf\xC3\xA9 Net");  // the bytes as stored, UTF-8
    EXPECT_EQ(facts->maxClients, 50);
    EXPECT_EQ(facts->authentication, "WPA2-Personal");
    EXPECT_EQ(facts->cipher, "CCMP");
    EXPECT_EQ(facts->bssid, "02:1a:2b:3c:4d:5e");
    EXPECT_EQ(facts->channel, 6);
    ASSERT_EQ(facts->peers.size(), 2u);
    EXPECT_EQ(facts->peers[0].mac, "8c:85:90:12:34:56");
    EXPECT_EQ(facts->peers[1].mac, "a4:c3:f0:aa:bb:cc");
    EXPECT_TRUE(facts->peers[0].authenticated && facts->peers[1].authenticated);
    EXPECT_TRUE(facts->hasUserKey);
    EXPECT_EQ(facts->userSecurityKey, "a&b|c(d)e!");
}

// The verdict's inputs, machine by machine, as the program derives them from
// the library's answers (an unavailable network that is allowed is a driver
// that cannot host one).
TEST(SimulatedWlanLibrary, TheVerdictsInputsFollowTheMachine) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated wlanapi.dll is not installed";
    struct Case {
        const char* what;
        std::string switches, mode, status;
        bool service, interface, supported;
        wavenest::HostedNetworkPhase phase;
        bool configured;
    };
    using enum wavenest::HostedNetworkPhase;
    const Case cases[] = {
        {"allowed, not started", allOn, "Allowed", "Not started", true, true, true, idle, true},
        {"never configured", allOn, "Not configured", "Not started", true, true, true, unavailable, false},
        {"driver cannot host",
         R"("serviceRunning": true, "wirelessInterface": true, "hostedNetworkSupported": false)", "Allowed",
         "Not started", true, true, false, unavailable, true},
        {"no wireless interface",
         R"("serviceRunning": true, "wirelessInterface": false, "hostedNetworkSupported": true)", "Allowed",
         "Not started", true, false, false, unavailable, true},
        {"service stopped", R"("serviceRunning": false, "wirelessInterface": true, "hostedNetworkSupported": true)",
         "Allowed", "Started", false, false, false, unavailable, false},
    };
    SimulatedMachine machine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.Write(Machine(c.switches, c.mode, c.status));
        const auto facts = wavenest::QueryHostedNetworkFacts();
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->serviceRunning, c.service);
        EXPECT_EQ(facts->wirelessInterface, c.interface);
        EXPECT_EQ(facts->hostedNetworkSupported, c.supported);
        EXPECT_EQ(facts->phase, c.phase);
        EXPECT_EQ(facts->configured, c.configured);
        EXPECT_TRUE(facts->peers.empty());
    }
}

// A machine the library cannot read gives no facts at all, so that the
// program keeps to the tools' texts; it never gives wrong ones.
TEST(SimulatedWlanLibrary, AnUnreadableMachineGivesNoFacts) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated wlanapi.dll is not installed";
    SimulatedMachine machine;
    machine.Write("{\"switches\": ");
    EXPECT_FALSE(wavenest::QueryHostedNetworkFacts().has_value());
    machine.Write(R"({"switches": {"serviceRunning": true}, "hostedNetwork": "damaged", "clients": 7})");
    EXPECT_TRUE(wavenest::QueryHostedNetworkFacts().has_value());  // read, with nothing to tell
}

// The program runs elevated from wherever it was unpacked: a file named like
// the library in its folder must not be what it loads.
TEST(SimulatedWlanLibrary, ALibraryOfThatNameInTheProgramsFolderIsNotLoaded) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated wlanapi.dll is not installed";
    const fs::path planted = fs::path(wavenest::ExecutablePath()).parent_path() / "wlanapi.dll";
    ASSERT_FALSE(fs::exists(planted));
    std::ofstream(planted, std::ios::binary) << "not a library";
    SimulatedMachine machine;
    machine.Write(Machine(allOn, "Allowed", "Started"));
    const auto facts = wavenest::QueryHostedNetworkFacts();
    fs::remove(planted);
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->phase, wavenest::HostedNetworkPhase::active);
}

// The simulated library is as strict as Windows: memory given back twice or
// never handed out, a handle closed twice and a call on a closed handle are
// refused and reported by the call's name (the machine fixture fails any
// test that leaves such a report behind).
TEST(SimulatedWlanLibrary, MisuseIsRefusedAndReportedByTheCallsName) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated wlanapi.dll is not installed";
    SimulatedMachine machine;
    machine.Write(Machine(allOn, "Allowed", "Started"));
    const wavenest::UniqueLibrary library = wavenest::LoadSystemLibrary(L"wlanapi.dll");
    ASSERT_TRUE(library);
    using namespace wavenest::wlanapi;
    const auto open = wavenest::Entry<OpenHandleFn>(library.get(), "WlanOpenHandle");
    const auto close = wavenest::Entry<CloseHandleFn>(library.get(), "WlanCloseHandle");
    const auto freeMemory = wavenest::Entry<FreeMemoryFn>(library.get(), "WlanFreeMemory");
    const auto enumInterfaces = wavenest::Entry<EnumInterfacesFn>(library.get(), "WlanEnumInterfaces");
    ASSERT_TRUE(open && close && freeMemory && enumInterfaces);

    DWORD negotiated = 0;
    HANDLE handle = nullptr;
    ASSERT_EQ(open(clientVersion, nullptr, &negotiated, &handle), static_cast<DWORD>(ERROR_SUCCESS));
    InterfaceInfoList* list = nullptr;
    ASSERT_EQ(enumInterfaces(handle, nullptr, &list), static_cast<DWORD>(ERROR_SUCCESS));
    freeMemory(list);
    EXPECT_EQ(machine.TakeBrokenContracts(), "") << "a first free is the contract";
    freeMemory(list);
    int notHandedOut = 0;
    freeMemory(&notHandedOut);
    EXPECT_EQ(close(handle, nullptr), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(close(handle, nullptr), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(enumInterfaces(handle, nullptr, &list), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    const std::string broken = machine.TakeBrokenContracts();
    std::istringstream lines(broken);
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);) calls.push_back(line.substr(0, line.find(':', 17)));
    EXPECT_EQ(calls, (std::vector<std::string>{"contract broken: WlanFreeMemory", "contract broken: WlanFreeMemory",
                                               "contract broken: WlanCloseHandle",
                                               "contract broken: WlanEnumInterfaces"}))
        << broken;
}
