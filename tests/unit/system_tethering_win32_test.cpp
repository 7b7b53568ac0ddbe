// The Mobile hotspot as the program drives it through the Windows Runtime,
// against the simulated activation factory under Wine: the two share their
// declarations, and these cases check that the program's calls and the
// library's answers meet, and that a system without the classes is told
// apart cleanly. scripts/test-windows-core puts the library in the prefix's
// system folder, registers it for the two classes and says so
// (WAVENEST_SIMULATED_WINRT=1); anywhere else the cases skip.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/constants.h"
#include "app/utf16.h"
#include "system/system_operations.h"
#include "tests/unit/simulated_machine_win32.h"

namespace {

using wavenest::TetheringCapability;
using wavenest::TetheringState;

bool SimulatedLibrary() {
    const char* set = std::getenv("WAVENEST_SIMULATED_WINRT");
    return set && std::string(set) == "1";
}

using SimulatedMachine = wavenest::test::SimulatedWindowsMachine;

// A laptop whose driver hosts no network, with the wired connection up and
// the Mobile hotspot off; `extraSwitches` adds to its switches.
std::string Machine(const std::string& capability, const std::string& extraSwitches = "") {
    return R"({"switches": {"serviceRunning": true, "wirelessInterface": true, "hostedNetworkSupported": false,
    "mobileHotspot": ")" +
           capability + "\"" + extraSwitches + R"(},
  "mobileHotspot": {"state": "off", "ssid": "LAPTOP-7H2KQ9 5371", "passphrase": "4r9#T2qm", "maxClients": 8},
  "connections": [{"name": "Ethernet", "status": 2, "metric": 25}],
  "clients": [{"mac": "8C:85:90:12:34:56", "ip": "192.168.137.23", "name": "Pixel-7", "joinAfterMs": 0, "ipAfterMs": 0},
              {"mac": "a4:c3:f0:aa:bb:cc", "ip": "192.168.137.88", "name": "DESKTOP-4QK2", "joinAfterMs": 0,
               "ipAfterMs": 999999999}]})";
}

// Takes the tethering manager's registration away for the test's duration,
// as on a system that has no such class.
class ClassUnregistered {
public:
    ClassUnregistered() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return;
        wchar_t buffer[MAX_PATH] = {};
        DWORD size = sizeof buffer - sizeof(wchar_t);
        DWORD type = 0;
        if (RegQueryValueExW(key, L"DllPath", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
            ERROR_SUCCESS)
            dllPath_ = buffer;
        RegCloseKey(key);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, keyPath);
    }
    ~ClassUnregistered() {
        if (dllPath_.empty()) return;
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, keyPath, L"DllPath", REG_SZ, dllPath_.c_str(),
                        static_cast<DWORD>((dllPath_.size() + 1) * sizeof(wchar_t)));
    }
    ClassUnregistered(const ClassUnregistered&) = delete;
    ClassUnregistered& operator=(const ClassUnregistered&) = delete;

private:
    static constexpr const wchar_t* keyPath =
        L"Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\"
        L"Windows.Networking.NetworkOperators.NetworkOperatorTetheringManager";
    std::wstring dllPath_;
};

// The connections' names under their adapters' keys in the registry, as
// Windows keeps them, for the test's duration.
class ConnectionNamesRegistered {
public:
    explicit ConnectionNamesRegistered(std::vector<std::pair<std::string, std::string>> adapters)
        : adapters_(std::move(adapters)) {
        for (const auto& [guid, name] : adapters_) {
            const std::wstring value = Wide(name);
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, Wide(KeyOf(guid) + "\\Connection").c_str(), L"Name", REG_SZ,
                            value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        }
    }
    ~ConnectionNamesRegistered() {
        for (const auto& adapter : adapters_) RegDeleteTreeW(HKEY_LOCAL_MACHINE, Wide(KeyOf(adapter.first)).c_str());
    }
    ConnectionNamesRegistered(const ConnectionNamesRegistered&) = delete;
    ConnectionNamesRegistered& operator=(const ConnectionNamesRegistered&) = delete;

private:
    static std::string KeyOf(const std::string& guid) { return std::string(wavenest::networkConnectionsKey) + "\\" + guid; }
    static std::wstring Wide(const std::string& text) {
        const std::u16string units = wavenest::Utf8ToUtf16(text);
        return std::wstring(units.begin(), units.end());
    }
    std::vector<std::pair<std::string, std::string>> adapters_;
};

}  // namespace

// What the manager says of an idle hotspot, and each capability the switch
// can give, with the reason carried through as the system's code.
TEST(SimulatedTetheringClasses, TheCapabilityAndTheIdleHotspotAreRead) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated Windows Runtime classes are not registered";
    SimulatedMachine machine;
    machine.Write(Machine("enabled"));
    const auto facts = wavenest::QueryTethering("Ethernet");
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->capability, TetheringCapability::enabled);
    EXPECT_EQ(facts->state, TetheringState::off);
    EXPECT_EQ(facts->ssid, "LAPTOP-7H2KQ9 5371");
    EXPECT_EQ(facts->passphrase, "4r9#T2qm");
    EXPECT_EQ(facts->maxClientCount, 8);
    EXPECT_EQ(facts->clientCount, 0);
    EXPECT_TRUE(facts->clients.empty());

    const std::pair<const char*, TetheringCapability> disabled[] = {
        {"disabledByGroupPolicy", TetheringCapability::disabledByGroupPolicy},
        {"disabledByHardwareLimitation", TetheringCapability::disabledByHardwareLimitation},
        {"disabledBySystemCapability", TetheringCapability::disabledBySystemCapability},
    };
    for (const auto& [name, capability] : disabled) {
        SCOPED_TRACE(name);
        machine.Write(Machine(name));
        const auto answer = wavenest::QueryTethering("Ethernet");
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->capability, capability);
    }
}

// The whole run: a name and password with non-ASCII text, a start (the
// operation is still running when first asked, so the wait is exercised),
// the clients with their addresses and device names, and a stop.
TEST(SimulatedTetheringClasses, ConfigureStartListClientsAndStop) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated Windows Runtime classes are not registered";
    SimulatedMachine machine;
    machine.Write(Machine("enabled"));

    const auto configured = wavenest::ConfigureTethering("Ethernet", "Caf\xC3\xA9 Wavenest", "s3cret-pass");
    EXPECT_TRUE(configured.Succeeded()) << configured.status << " " << configured.message;
    const auto started = wavenest::StartTethering("Ethernet");
    EXPECT_TRUE(started.Succeeded()) << started.status << " " << started.message;

    const auto running = wavenest::QueryTethering("Ethernet");
    ASSERT_TRUE(running.has_value());
    EXPECT_EQ(running->state, TetheringState::on);
    EXPECT_EQ(running->ssid, "Caf\xC3\xA9 Wavenest");
    EXPECT_EQ(running->passphrase, "s3cret-pass");
    EXPECT_EQ(running->clientCount, 2);
    ASSERT_EQ(running->clients.size(), 2u);
    EXPECT_EQ(running->clients[0].mac, "8c:85:90:12:34:56");
    EXPECT_EQ(running->clients[0].hostNames, (std::vector<std::string>{"192.168.137.23", "Pixel-7"}));
    // Joined, but has no address (and so no name) yet.
    EXPECT_EQ(running->clients[1].mac, "a4:c3:f0:aa:bb:cc");
    EXPECT_TRUE(running->clients[1].hostNames.empty());

    const auto stopped = wavenest::StopTethering("Ethernet");
    EXPECT_TRUE(stopped.Succeeded()) << stopped.status << " " << stopped.message;
    const auto after = wavenest::QueryTethering("Ethernet");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->state, TetheringState::off);
    EXPECT_TRUE(after->clients.empty());

    // Every object the library handed out (factories, profile, manager,
    // operations, clients, host names, their lists) was released again.
    const HMODULE library = GetModuleHandleW(L"winrt_tethering.dll");
    ASSERT_NE(library, nullptr);
    const auto canUnloadNow =
        reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(library, "DllCanUnloadNow")));
    ASSERT_NE(canUnloadNow, nullptr);
    EXPECT_EQ(canUnloadNow(), S_OK) << "objects the program never released";

    const std::string journal = machine.Journal();
    EXPECT_NE(journal.find("tethering start"), std::string::npos) << journal;
    EXPECT_NE(journal.find("tethering stop"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("s3cret-pass"), std::string::npos) << "the passphrase was journalled";
}

// The manager is made from the profile of the chosen connection's adapter
// where the system lists one, else from the one that reaches the Internet;
// the facts name the connection shared.
TEST(SimulatedTetheringClasses, TheChosenConnectionsProfileIsSharedElseTheInternetOne) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated Windows Runtime classes are not registered";
    const std::string ethernet = "{3F6A2B10-8C4D-4E5F-9A1B-2C3D4E5F6A70}", wifi = "{5B7C9D1E-2F3A-4B5C-8D6E-7F8091A2B3C4}";
    const ConnectionNamesRegistered names({{ethernet, "Ethernet"}, {wifi, "Wi-Fi"}});
    SimulatedMachine machine;
    const auto write = [&](const char* wifiProfile) {
        machine.Write(R"({"switches": {"wirelessInterface": true, "mobileHotspot": "enabled"},
          "connections": [{"name": "Ethernet", "status": 2, "metric": 25, "adapterId": ")" + ethernet + R"("},
                          {"name": "Wi-Fi", "status": 2, "metric": 35, "adapterId": ")" + wifi +
                      R"(", "profile": )" + wifiProfile + "}]}");
    };
    write(R"("HomeNet 5G")");
    EXPECT_EQ(wavenest::QueryTethering("Wi-Fi")->sharedConnection, "Wi-Fi");
    ASSERT_TRUE(wavenest::StartTethering("Wi-Fi").Succeeded());
    ASSERT_TRUE(wavenest::StopTethering("Wi-Fi").Succeeded());
    EXPECT_EQ(wavenest::QueryTethering("Ethernet")->sharedConnection, "Ethernet");

    // Connected, but without a profile: the Internet's is shared.
    write("null");
    EXPECT_EQ(wavenest::QueryTethering("Wi-Fi")->sharedConnection, "Ethernet");
    ASSERT_TRUE(wavenest::StartTethering("Wi-Fi").Succeeded());
    // A name no adapter carries: the Internet's too.
    EXPECT_EQ(wavenest::QueryTethering("Bluetooth Network")->sharedConnection, "Ethernet");

    const std::string journal = machine.Journal();
    EXPECT_NE(journal.find("tethering start Wi-Fi"), std::string::npos) << journal;
    EXPECT_NE(journal.find("tethering stop Wi-Fi"), std::string::npos) << journal;
    EXPECT_NE(journal.find("tethering start Ethernet"), std::string::npos) << journal;
}

// The band, the security and the no-device switch through the newer
// interfaces, on each simulated Windows build: what a build lacks answers
// E_NOINTERFACE, which reads as "this Windows has no such setting".
TEST(SimulatedTetheringClasses, EachBuildSetsTheBandSecurityAndTimeOutItHas) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated Windows Runtime classes are not registered";
    const struct {
        const char* build;
        bool band, security, timeoutSwitch;
    } builds[] = {{"1909", false, false, false}, {"2004", true, false, true}, {"24H2", true, true, true}};
    for (const auto& b : builds) {
        SCOPED_TRACE(b.build);
        SimulatedMachine machine;
        machine.Write(Machine("enabled", std::string(R"(, "windowsBuild": ")") + b.build +
                                             R"(", "mobileHotspotBands": ["auto", "twoPointFourGigahertz", "fiveGigahertz"])"));
        const auto before = wavenest::QueryTethering("Ethernet");
        ASSERT_TRUE(before.has_value());
        EXPECT_EQ(before->band.has_value(), b.band);
        EXPECT_EQ(before->bands.size(), b.band ? 3u : 0u);
        EXPECT_EQ(before->security.has_value(), b.security);
        EXPECT_EQ(before->securities.size(), b.security ? 3u : 0u);
        EXPECT_EQ(before->noConnectionsTimeout, b.timeoutSwitch ? std::optional(true) : std::nullopt);

        const auto configured = wavenest::ConfigureTethering(
            "Ethernet", {"Wavenest", "s3cret-pass", wavenest::TetheringBand::fiveGigahertz,
                         wavenest::TetheringSecurity::wpa3Transition});
        EXPECT_TRUE(configured.Succeeded()) << configured.status << " " << configured.message;
        const auto after = wavenest::QueryTethering("Ethernet");
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->ssid, "Wavenest");
        EXPECT_EQ(after->band, b.band ? std::optional(wavenest::TetheringBand::fiveGigahertz) : std::nullopt);
        EXPECT_EQ(after->security,
                  b.security ? std::optional(wavenest::TetheringSecurity::wpa3Transition) : std::nullopt);

        // A band the adapter lacks is refused before anything changes.
        if (b.band) {
            const auto refused = wavenest::ConfigureTethering(
                "Ethernet", {"Other", "s3cret-pass", wavenest::TetheringBand::sixGigahertz, {}});
            EXPECT_EQ(refused.status, 1);
            EXPECT_EQ(wavenest::QueryTethering("Ethernet")->ssid, "Wavenest");
        }

        EXPECT_EQ(wavenest::SetNoConnectionsTimeout(false).status,
                  b.timeoutSwitch ? wavenest::TetheringOutcome::success : wavenest::TetheringOutcome::cannotAsk);
        EXPECT_EQ(wavenest::QueryTethering("Ethernet")->noConnectionsTimeout,
                  b.timeoutSwitch ? std::optional(false) : std::nullopt);
        if (b.timeoutSwitch) {
            EXPECT_NE(machine.Journal().find("tethering noConnectionsTimeout off"), std::string::npos);
        }
    }
}

// A start the system refuses comes back with its status and message and
// leaves the hotspot off; a configuration it refuses changes nothing.
TEST(SimulatedTetheringClasses, RefusalsComeBackAsTheSystemsOutcome) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated Windows Runtime classes are not registered";
    SimulatedMachine machine;
    machine.Write(Machine("enabled", R"(, "mobileHotspotNextStart": "wiFiDeviceOff",
      "mobileHotspotNextStartMessage": "The Wi-Fi adapter is turned off.")"));
    const auto refused = wavenest::StartTethering("Ethernet");
    EXPECT_EQ(refused.status, 3);  // WiFiDeviceOff
    EXPECT_EQ(refused.message, "The Wi-Fi adapter is turned off.");
    const auto facts = wavenest::QueryTethering("Ethernet");
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->state, TetheringState::off);
    EXPECT_TRUE(wavenest::StartTethering("Ethernet").Succeeded()) << "the scripted result is used once";

    const auto badKey = wavenest::ConfigureTethering("Ethernet", "Wavenest", "short");
    EXPECT_FALSE(badKey.Succeeded());
    EXPECT_NE(badKey.status, wavenest::TetheringOutcome::cannotAsk);
    EXPECT_EQ(wavenest::QueryTethering("Ethernet")->passphrase, "4r9#T2qm");
}

// Nothing to ask: no tethering manager class (plain Wine, Windows before
// 10), no connection to share, no machine. Never a crash, never a guess.
TEST(SimulatedTetheringClasses, WithoutTheClassOrAConnectionThereIsNothingToAsk) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated Windows Runtime classes are not registered";
    SimulatedMachine machine;
    {
        machine.Write(Machine("enabled"));
        const ClassUnregistered unregistered;
        EXPECT_FALSE(wavenest::QueryTethering("Ethernet").has_value());
        EXPECT_EQ(wavenest::ConfigureTethering("Ethernet", "Wavenest", "s3cret-pass").status,
                  wavenest::TetheringOutcome::cannotAsk);
        EXPECT_EQ(wavenest::StartTethering("Ethernet").status, wavenest::TetheringOutcome::cannotAsk);
        EXPECT_EQ(wavenest::StopTethering("Ethernet").status, wavenest::TetheringOutcome::cannotAsk);
    }
    EXPECT_TRUE(wavenest::QueryTethering("Ethernet").has_value()) << "the registration came back";

    machine.Write(R"({"switches": {"mobileHotspot": "enabled"}, "connections": [{"name": "Ethernet", "status": 7}]})");
    EXPECT_FALSE(wavenest::QueryTethering("Ethernet").has_value());
    EXPECT_EQ(wavenest::StartTethering("Ethernet").status, wavenest::TetheringOutcome::cannotAsk);

    machine.Write("{\"switches\": ");
    EXPECT_FALSE(wavenest::QueryTethering("Ethernet").has_value());
}

// A system slower than the deadline: the call is cancelled, and the
// cancel takes effect only after a while (the simulated library's 250 ms).
// An answer due before then completes the call all the same, and its result
// counts; one due later leaves the call Canceled, failed, with nothing
// changed. Either way the call has ended before it is closed, which the
// library checks (a Close while Started, or a result read after Close, is a
// broken contract and fails the test).
TEST(SimulatedTetheringClasses, ACallPastTheDeadlineIsCancelledAndEndsBeforeItIsClosed) {
    if (!SimulatedLibrary()) GTEST_SKIP() << "the simulated Windows Runtime classes are not registered";
    struct ShortDeadline {
        ShortDeadline() { wavenest::SetTetheringDeadline(50); }
        ~ShortDeadline() { wavenest::SetTetheringDeadline(0); }
    } deadline;
    SimulatedMachine machine;
    const struct {
        const char* answerMs;
        bool completes;
    } cases[] = {{"200", true}, {"3000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answerMs);
        machine.Write(Machine("enabled", std::string(R"(, "mobileHotspotAnswerMs": )") + c.answerMs));
        const auto started = wavenest::StartTethering("Ethernet");
        EXPECT_EQ(started.Succeeded(), c.completes) << started.status << " " << started.message;
        EXPECT_NE(started.status, wavenest::TetheringOutcome::cannotAsk);
        const auto facts = wavenest::QueryTethering("Ethernet");
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->state, c.completes ? TetheringState::on : TetheringState::off);
    }
}
