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
#include <iterator>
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

// A Start's set-up through the program's own code: the machine gets the name
// and the key as netsh would set them, the most clients stay as they were,
// and no journal line holds the key. The service stopped or the caller
// without elevation: refused, nothing changed.
TEST(SimulatedWlanLibrary, TheSetUpNamesAndKeysTheNetworkWithTheKeyInNoJournalLine) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated wlanapi.dll is not installed";
    SimulatedMachine machine;
    machine.Write(Machine(std::string(allOn) + R"(, "elevated": true)", "Disallowed", "Stopped"));
    const wavenest::HostedNetworkSetupResult done = wavenest::SetUpHostedNetwork("Cafe_Net", "k7hx-9dme-a&b|c");
    EXPECT_EQ(done.outcome, wavenest::HostedNetworkSetup::done) << done.error;
    const auto facts = wavenest::QueryHostedNetworkFacts();
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->ssid, "Cafe_Net");
    EXPECT_EQ(facts->userSecurityKey, "k7hx-9dme-a&b|c");
    EXPECT_EQ(facts->maxClients, 50);
    EXPECT_EQ(facts->phase, wavenest::HostedNetworkPhase::idle) << "allowed";
    const std::string journal = machine.Journal();
    EXPECT_NE(journal.find("WlanHostedNetworkSetSecondaryKey passphrase persistent"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("k7hx"), std::string::npos) << journal;

    const struct {
        const char* switches;
        DWORD error;
    } refusals[] = {
        {R"("serviceRunning": false, "wirelessInterface": true, "hostedNetworkSupported": true, "elevated": true)",
         1062},
        {R"("serviceRunning": true, "wirelessInterface": true, "hostedNetworkSupported": true, "elevated": false)",
         ERROR_ACCESS_DENIED},
    };
    for (const auto& r : refusals) {
        machine.Write(Machine(r.switches, "Disallowed", "Stopped"));
        const wavenest::HostedNetworkSetupResult refused = wavenest::SetUpHostedNetwork("Other", "secret123");
        EXPECT_EQ(refused.outcome, wavenest::HostedNetworkSetup::refused) << r.switches;
        EXPECT_EQ(refused.error, r.error) << r.switches;
    }
}

// The set calls' contract: each broken rule refused with Windows' error and
// reported by the call's name.
TEST(SimulatedWlanLibrary, TheSetCallsRefuseWhatWindowsRefuses) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated wlanapi.dll is not installed";
    SimulatedMachine machine;
    machine.Write(Machine(allOn, "Allowed", "Stopped"));
    const wavenest::UniqueLibrary library = wavenest::LoadSystemLibrary(L"wlanapi.dll");
    ASSERT_TRUE(library);
    using namespace wavenest::wlanapi;
    const auto open = wavenest::Entry<OpenHandleFn>(library.get(), "WlanOpenHandle");
    const auto close = wavenest::Entry<CloseHandleFn>(library.get(), "WlanCloseHandle");
    const auto setProperty = wavenest::Entry<SetPropertyFn>(library.get(), "WlanHostedNetworkSetProperty");
    const auto setKey = wavenest::Entry<SetSecondaryKeyFn>(library.get(), "WlanHostedNetworkSetSecondaryKey");
    ASSERT_TRUE(open && close && setProperty && setKey);
    DWORD negotiated = 0;
    HANDLE handle = nullptr;
    ASSERT_EQ(open(clientVersion, nullptr, &negotiated, &handle), static_cast<DWORD>(ERROR_SUCCESS));

    HostedConnectionSettings settings{};
    settings.maxNumberOfPeers = 8;  // and an SSID of no bytes
    BOOL allow = TRUE;
    UCHAR shortPhrase[] = "seven77";  // 7 characters and the NUL
    UCHAR noNul[9] = {'s', 'e', 'c', 'r', 'e', 't', '1', '2', '3'};
    UCHAR phrase[] = "secret123";
    int reason = -1;
    const struct {
        const char* what;
        DWORD got;
        DWORD expected;
    } cases[] = {
        {"empty SSID", setProperty(handle, opcodeConnectionSettings, sizeof settings, &settings, &reason, nullptr),
         ERROR_INVALID_PARAMETER},
        {"no data", setProperty(handle, opcodeEnable, 0, &allow, &reason, nullptr), ERROR_INVALID_PARAMETER},
        {"reserved", setProperty(handle, opcodeEnable, sizeof allow, &allow, &reason, &allow),
         ERROR_INVALID_PARAMETER},
        {"NULL handle", setKey(nullptr, sizeof phrase, phrase, TRUE, TRUE, &reason, nullptr), ERROR_INVALID_PARAMETER},
        {"short pass phrase", setKey(handle, sizeof shortPhrase, shortPhrase, TRUE, TRUE, &reason, nullptr),
         ERROR_INVALID_PARAMETER},
        {"pass phrase without its NUL", setKey(handle, sizeof noNul, noNul, TRUE, TRUE, &reason, nullptr),
         ERROR_INVALID_PARAMETER},
        {"key without length", setKey(handle, 0, phrase, TRUE, TRUE, &reason, nullptr), ERROR_INVALID_PARAMETER},
        {"binary key not 32 bytes", setKey(handle, sizeof phrase, phrase, FALSE, TRUE, &reason, nullptr),
         ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(reason, 2) << "wlan_hosted_network_reason_bad_parameters";
    EXPECT_EQ(setProperty(handle, opcodeSecuritySettings, sizeof allow, &allow, nullptr, nullptr),
              static_cast<DWORD>(ERROR_NOT_SUPPORTED))
        << "read-only";
    // The well-formed calls go through, the reason out-parameter optional.
    EXPECT_EQ(setKey(handle, sizeof phrase, phrase, TRUE, FALSE, nullptr, nullptr), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(close(handle, nullptr), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(setKey(handle, sizeof phrase, phrase, TRUE, TRUE, &reason, nullptr),
              static_cast<DWORD>(ERROR_INVALID_HANDLE));

    const std::string broken = machine.TakeBrokenContracts();
    std::istringstream lines(broken);
    std::size_t reported = 0;
    for (std::string line; std::getline(lines, line);) ++reported;
    EXPECT_EQ(reported, std::size(cases) + 1) << broken;  // each case and the closed handle
    EXPECT_NE(machine.Journal().find("WlanHostedNetworkSetSecondaryKey passphrase temporary"), std::string::npos);
}
