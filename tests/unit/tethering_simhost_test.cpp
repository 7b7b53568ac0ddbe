// The Mobile hotspot of the simulated machine, asked through the system
// operations as the window asks it: configuration, start and stop, the
// clients with their names, scripted failures and the disabled capabilities.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "system/system_operations.h"
#include "simhost/machine.h"
#include "simhost/mobile_hotspot.h"
#include "tests/unit/simulated_machine.h"

using wavenest::TetheringCapability;
using wavenest::TetheringClient;
using wavenest::TetheringOutcome;
using wavenest::TetheringState;
using wavenest::test::SimulatedMachine;

namespace wavenest {
// Compares only the MAC address and the host names, the latter in order. It sits in the type's own
// namespace so that gtest, comparing whole vectors of clients in EXPECT_EQ, finds it by
// argument-dependent lookup; in the unnamed namespace below it would not be found.
bool operator==(const TetheringClient& a, const TetheringClient& b) {
    return a.mac == b.mac && a.hostNames == b.hostNames;
}
// gtest looks this up in the type's namespace when an expectation fails; without it a client would
// be shown as raw bytes. A client with no names yet prints as its MAC followed by " [ ]".
void PrintTo(const TetheringClient& client, std::ostream* out) {
    *out << client.mac << " [";
    for (const auto& name : client.hostNames) *out << " " << name;
    *out << " ]";
}
}  // namespace wavenest

namespace {

// A machine made from the default profile with `patch` merged in.
void MakeMachine(const SimulatedMachine& host, const simhost::Json& patch) {
    // ASSERT_TRUE needs a void function and returns from this helper alone: the calling test goes
    // on after a failed save. Each call builds the machine anew from the profile, so what an
    // earlier call or start stored is replaced, while the journal in the same folder keeps its
    // lines.
    ASSERT_TRUE(simhost::SaveMachine(host.Folder(), simhost::MachineFromProfile(patch), nullptr));
}

// Reads the file afresh at each call, so the result is a snapshot that later starts and stops do
// not touch. The read is dereferenced unchecked: call it only once MakeMachine has put a machine
// in the folder.
simhost::Json Machine(const SimulatedMachine& host) { return *simhost::ReadMachine(host.Folder(), nullptr); }

// The journal holds one JSON object per text line, and only its "line" member is kept, so the
// tests compare commands and leave out whatever else an entry records. With no journal file the
// loop never runs and the result is empty.
std::vector<std::string> JournalLines(const SimulatedMachine& host) {
    std::vector<std::string> lines;
    std::ifstream in(host.Folder() + "/" + simhost::journalFile);
    for (std::string line; std::getline(in, line);) lines.push_back(simhost::Json::parse(line)["line"]);
    return lines;
}

// A query that gives no facts becomes unknown, so a test that expects on or off fails with a
// readable value instead of dereferencing an empty optional.
TetheringState StateNow() {
    const auto facts = wavenest::QueryTethering("Ethernet");
    return facts ? facts->state : TetheringState::unknown;
}

}  // namespace

// One hotspot through its whole cycle: queried as it comes, configured, started twice, queried,
// stopped twice, queried again. The repeated start and stop show that asking for the state already
// reached succeeds and changes nothing.
TEST(SimulatedMobileHotspot, ConfiguresStartsListsItsClientsByNameAndStops) {
    SimulatedMachine host;
    // The three clients stand at three stages. A delay of 0 is already due at the first query
    // after the start, while 3600000 ms is an hour, which no run of this test reaches, so the
    // second stays without an address and the third stays out.
    MakeMachine(host, {{"clients",
                        {{{"mac", "8C:85:90:12:34:56"}, {"ip", "192.168.137.23"}, {"name", "Pixel-7"},
                          {"joinAfterMs", 0}, {"ipAfterMs", 0}},
                         // Joined, but no address (and so no name) yet.
                         {{"mac", "a4:c3:f0:aa:bb:cc"}, {"ip", "192.168.137.88"}, {"name", "DESKTOP-4QK2"},
                          {"joinAfterMs", 0}, {"ipAfterMs", 3600000}},
                         // Not joined yet.
                         {{"mac", "11:22:33:44:55:66"}, {"ip", "192.168.137.99"}, {"joinAfterMs", 3600000}}}}});

    // Taken before anything is configured or started: the client whose delays are both 0 must
    // still not be listed, because nobody can join a hotspot that is off.
    auto before = wavenest::QueryTethering("Ethernet");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->capability, TetheringCapability::enabled);
    EXPECT_EQ(before->state, TetheringState::off);
    EXPECT_EQ(before->ssid, "LAPTOP-7H2KQ9 5371");  // the configuration the system made up
    EXPECT_EQ(before->maxClientCount, 8);
    EXPECT_TRUE(before->clients.empty());

    EXPECT_TRUE(wavenest::ConfigureTethering("Ethernet", "Cafe Net", "s3cret-pass").Succeeded());
    EXPECT_TRUE(wavenest::StartTethering("Ethernet").Succeeded());
    EXPECT_TRUE(wavenest::StartTethering("Ethernet").Succeeded());  // already on: nothing changes

    const auto on = wavenest::QueryTethering("Ethernet");
    ASSERT_TRUE(on);
    EXPECT_EQ(on->state, TetheringState::on);
    EXPECT_EQ(on->ssid, "Cafe Net");
    EXPECT_EQ(on->passphrase, "s3cret-pass");
    // The first MAC comes back in lower case though the machine file has it in upper case. Its
    // host names are the address first and then the name, and the order counts in the comparison.
    // The second client is listed with no names, and the third is missing.
    EXPECT_EQ(on->clients, (std::vector<TetheringClient>{{"8c:85:90:12:34:56", {"192.168.137.23", "Pixel-7"}},
                                                         {"a4:c3:f0:aa:bb:cc", {}}}));
    // The count takes in the client that has joined but has no address yet, so it matches the
    // list's length and not the number of named clients.
    EXPECT_EQ(on->clientCount, 2);
    EXPECT_EQ(Machine(host)["mobileHotspot"]["connection"], "Ethernet");
    // The hosted network is another way: it stays as it was.
    EXPECT_FALSE(simhost::HostedNetworkStarted(Machine(host)));

    EXPECT_TRUE(wavenest::StopTethering("Ethernet").Succeeded());
    EXPECT_TRUE(wavenest::StopTethering("Ethernet").Succeeded());  // already off
    const auto off = wavenest::QueryTethering("Ethernet");
    ASSERT_TRUE(off);
    EXPECT_EQ(off->state, TetheringState::off);
    EXPECT_TRUE(off->clients.empty());
    EXPECT_EQ(off->clientCount, 0);
    EXPECT_EQ(off->ssid, "Cafe Net");  // the configuration stays

    // The second start and the second stop are journalled too, although they change nothing: the
    // journal records what was asked, not what changed. The configure line carries the network's
    // name alone.
    EXPECT_EQ(JournalLines(host),
              (std::vector<std::string>{"tethering configure Cafe Net", "tethering start Ethernet",
                                        "tethering start Ethernet", "tethering stop Ethernet",
                                        "tethering stop Ethernet"}));
    // Searches the raw file because JournalLines keeps one member of each entry; a passphrase
    // written into any other member would escape a check made on its result.
    std::ifstream journal(host.Folder() + "/" + simhost::journalFile);
    const std::string text(std::istreambuf_iterator<char>(journal), {});
    EXPECT_EQ(text.find("s3cret-pass"), std::string::npos) << "the passphrase never reaches the journal";
}

// Three clients are due at once but the hotspot takes two. They are let in by their order in the
// machine's list, so ...:01 and ...:02 join and ...:03 stays out.
TEST(SimulatedMobileHotspot, NoMoreClientsJoinThanItsMaximum) {
    SimulatedMachine host;
    simhost::Json clients = simhost::Json::array();
    for (const char* mac : {"02:00:00:00:00:01", "02:00:00:00:00:02", "02:00:00:00:00:03"})
        clients.push_back({{"mac", mac}, {"joinAfterMs", 0}});
    MakeMachine(host, {{"clients", clients}, {"mobileHotspot", {{"maxClients", 2}}}});
    ASSERT_TRUE(wavenest::StartTethering("").Succeeded());
    const auto facts = wavenest::QueryTethering("");
    ASSERT_TRUE(facts);
    // Fatal, because the next line indexes the second client.
    ASSERT_EQ(facts->clients.size(), 2u);
    EXPECT_EQ(facts->clients[1].mac, "02:00:00:00:00:02");
}

// A scripted result is used up by the start that meets it: the first start fails with the scripted
// status and message, the second goes through without the machine being edited in between.
TEST(SimulatedMobileHotspot, AScriptedStartFailsOnceWithItsMessage) {
    SimulatedMachine host;
    MakeMachine(host, {{"switches",
                        {{"mobileHotspotNextStart", "wiFiDeviceOff"},
                         {"mobileHotspotNextStartMessage", "Turn Wi-Fi on"}}}});
    const TetheringOutcome failed = wavenest::StartTethering("Ethernet");
    // 3 is the number behind the scripted name wiFiDeviceOff; the outcome carries the status as a
    // plain int.
    EXPECT_EQ(failed.status, 3);
    EXPECT_EQ(failed.message, "Turn Wi-Fi on");
    EXPECT_EQ(StateNow(), TetheringState::off);

    EXPECT_TRUE(wavenest::StartTethering("Ethernet").Succeeded());
    EXPECT_EQ(StateNow(), TetheringState::on);
    EXPECT_EQ(JournalLines(host).front(), "tethering start Ethernet");

    // A number works as well; a name the system does not have fails as Unknown.
    for (const auto& [scripted, status] : std::vector<std::pair<simhost::Json, int>>{{6, 6}, {"noSuchStatus", 1}}) {
        // The script has to meet a hotspot that is off, since a start of a running one changes
        // nothing. On the first pass this ends the start above; on the second it is already off,
        // and the stop succeeds all the same.
        ASSERT_TRUE(wavenest::StopTethering("Ethernet").Succeeded());
        // Edits the stored machine in place instead of making a new one, so the rest of its state
        // is kept. The lambda's comma expression stores the script first and then yields true as
        // its result.
        ASSERT_TRUE(simhost::UpdateMachine(
            host.Folder(), [&](simhost::Json& m) { return (m["switches"]["mobileHotspotNextStart"] = scripted), true; },
            nullptr));
        EXPECT_EQ(wavenest::StartTethering("Ethernet").status, status) << scripted;
        EXPECT_EQ(StateNow(), TetheringState::off);
    }
}

// As on Windows, a configuration takes effect at the next start: the
// running network keeps its name until it stops. A scripted stop fails once
// and leaves it running.
TEST(SimulatedMobileHotspot, ARunningNetworkKeepsItsNameUntilItStopsAndAScriptedStopFailsOnce) {
    SimulatedMachine host;
    MakeMachine(host, simhost::Json::object());
    ASSERT_TRUE(wavenest::ConfigureTethering("Ethernet", "First", "password1").Succeeded());
    ASSERT_TRUE(wavenest::StartTethering("Ethernet").Succeeded());
    ASSERT_TRUE(wavenest::ConfigureTethering("Ethernet", "Second", "password2").Succeeded());
    // Two names exist from here on: the query gives the configured one, already "Second", while
    // MobileHotspotRunningSsid gives the one the running network was started with, still "First".
    EXPECT_EQ(wavenest::QueryTethering("Ethernet")->ssid, "Second") << "the configuration, as the system gives it";
    EXPECT_EQ(simhost::MobileHotspotRunningSsid(Machine(host)), "First");

    ASSERT_TRUE(simhost::UpdateMachine(
        host.Folder(), [](simhost::Json& m) { return (m["switches"]["mobileHotspotNextStop"] = "unknown"), true; },
        nullptr));
    // The script "unknown" comes out as status 1. The hotspot must still be on under its old name,
    // which also shows that a failed stop does not let the new configuration in.
    EXPECT_EQ(wavenest::StopTethering("Ethernet").status, 1);
    EXPECT_EQ(StateNow(), TetheringState::on);
    EXPECT_EQ(simhost::MobileHotspotRunningSsid(Machine(host)), "First");

    ASSERT_TRUE(wavenest::StopTethering("Ethernet").Succeeded());
    // With nothing running the name is empty, not the configured one; the start that follows is
    // what takes up "Second".
    EXPECT_EQ(simhost::MobileHotspotRunningSsid(Machine(host)), "");
    ASSERT_TRUE(wavenest::StartTethering("Ethernet").Succeeded());
    EXPECT_EQ(simhost::MobileHotspotRunningSsid(Machine(host)), "Second");
}

// An answer due after the deadline is given up: the call fails and the
// change does not land.
TEST(SimulatedMobileHotspot, AnAnswerPastTheDeadlineIsGivenUp) {
    SimulatedMachine host;
    // The simulated answer takes 300 ms and the deadline below is 100 ms, so the start is given up
    // well before its answer is due.
    MakeMachine(host, {{"switches", {{"mobileHotspotAnswerMs", 300}}}});
    // The deadline outlives a single call, so the destructor sets it back to 0 however the test
    // ends; otherwise later tests in the same process would run under 100 ms.
    struct ShortDeadline {
        ShortDeadline() { wavenest::SetTetheringDeadline(100); }
        ~ShortDeadline() { wavenest::SetTetheringDeadline(0); }
    } deadline;
    const TetheringOutcome late = wavenest::StartTethering("Ethernet");
    EXPECT_FALSE(late.Succeeded());
    // A late answer is a failure of its own kind: cannotAsk is the outcome where there was nothing
    // to ask, as with no machine or no connected profile.
    EXPECT_NE(late.status, TetheringOutcome::cannotAsk);
    // This query still runs under the short deadline, as the guard is destroyed only at the end of
    // the test. It has to answer in time, or StateNow would give unknown.
    EXPECT_EQ(StateNow(), TetheringState::off);
}

TEST(SimulatedMobileHotspot, ADisabledCapabilityRefusesEveryChange) {
    struct Case {
        simhost::Json switches;
        TetheringCapability capability;
    };
    // The switch's text is matched without regard to a capital first letter, as "DisabledBySku"
    // shows. A text that names no capability ("sometimes") and a number out of range (99) both
    // read as disabled for an unknown cause, never as enabled.
    const std::vector<Case> cases = {
        {{{"mobileHotspot", "disabledByGroupPolicy"}}, TetheringCapability::disabledByGroupPolicy},
        {{{"mobileHotspot", "disabledBySystemCapability"}}, TetheringCapability::disabledBySystemCapability},
        {{{"mobileHotspot", "DisabledBySku"}}, TetheringCapability::disabledBySku},
        // No adapter to host on, whatever the switch says.
        {{{"mobileHotspot", "enabled"}, {"wirelessInterface", false}},
         TetheringCapability::disabledByHardwareLimitation},
        {{{"mobileHotspot", "sometimes"}}, TetheringCapability::disabledDueToUnknownCause},
        {{{"mobileHotspot", 99}}, TetheringCapability::disabledDueToUnknownCause},
    };
    for (const Case& c : cases) {
        SimulatedMachine host;
        // Left on before the switch changed, it is reported off.
        MakeMachine(host, {{"switches", c.switches}, {"mobileHotspot", {{"state", "on"}}}});
        const auto facts = wavenest::QueryTethering("Ethernet");
        ASSERT_TRUE(facts) << c.switches;
        EXPECT_EQ(facts->capability, c.capability) << c.switches;
        EXPECT_EQ(facts->state, TetheringState::off) << c.switches;
        // The braces run the three calls in the order written, and all of them have finished
        // before the first outcome is checked.
        for (const TetheringOutcome& outcome :
             {wavenest::ConfigureTethering("Ethernet", "Other", "password1"), wavenest::StartTethering("Ethernet"),
              wavenest::StopTethering("Ethernet")}) {
            // The status is 1, unknown, and not cannotAsk: the system was there to ask and
            // refused, and its message must say something.
            EXPECT_EQ(outcome.status, 1) << c.switches;
            EXPECT_FALSE(outcome.message.empty()) << c.switches;
        }
        // The refused configuration asked for "Other"; the stored name is still the profile's own.
        EXPECT_EQ(Machine(host)["mobileHotspot"]["ssid"], "LAPTOP-7H2KQ9 5371") << c.switches;
    }
}

TEST(SimulatedMobileHotspot, AConfigurationTheSystemRejectsChangesNothing) {
    SimulatedMachine host;
    MakeMachine(host, simhost::Json::object());
    // Each pair lies just outside one limit: a name of 0 or 33 characters, a passphrase of 7
    // ("short12") or 64, and one of fitting length that holds a tab.
    for (const auto& [ssid, passphrase] : std::vector<std::pair<std::string, std::string>>{
             {"", "password1"}, {std::string(33, 'n'), "password1"}, {"Net", "short12"}, {"Net", std::string(64, 'p')},
             {"Net", "pass\tword"}}) {
        const TetheringOutcome outcome = wavenest::ConfigureTethering("Ethernet", ssid, passphrase);
        EXPECT_EQ(outcome.status, 1) << ssid << " / " << passphrase;
    }
    EXPECT_EQ(wavenest::QueryTethering("Ethernet")->ssid, "LAPTOP-7H2KQ9 5371");
    // The longest name and passphrase allowed, 32 and 63 characters, go through, so the refusals
    // above sit exactly at the upper limits.
    EXPECT_TRUE(wavenest::ConfigureTethering("Ethernet", std::string(32, 'n'), std::string(63, 'p')).Succeeded());
    EXPECT_EQ(wavenest::QueryTethering("Ethernet")->passphrase, std::string(63, 'p'));
}

TEST(SimulatedMobileHotspot, SharesTheChosenConnectionsProfileElseTheOneThatReachesTheInternet) {
    SimulatedMachine host;
    MakeMachine(host, simhost::Json::object());
    // "Wi-Fi"'s adapter has a profile: it is shared, though "Ethernet" reaches the Internet.
    EXPECT_EQ(wavenest::QueryTethering("Wi-Fi")->sharedConnection, "Wi-Fi");
    ASSERT_TRUE(wavenest::StartTethering("Wi-Fi").Succeeded());
    EXPECT_EQ(Machine(host)["mobileHotspot"]["connection"], "Wi-Fi");
    ASSERT_TRUE(wavenest::StopTethering("Wi-Fi").Succeeded());
    // "Ethernet 2" is unplugged; "Ethernet" has the lowest metric of those connected.
    EXPECT_EQ(wavenest::QueryTethering("Ethernet 2")->sharedConnection, "Ethernet");
    ASSERT_TRUE(wavenest::StartTethering("Ethernet 2").Succeeded());
    EXPECT_EQ(Machine(host)["mobileHotspot"]["connection"], "Ethernet");
    ASSERT_TRUE(wavenest::StopTethering("Ethernet").Succeeded());
    // "Wi-Fi" connected, but the system keeps no profile for it.
    simhost::Json connections = Machine(host)["connections"];
    // The edit below goes by position, so this stops the test if the profile's order of
    // connections ever changes.
    ASSERT_EQ(connections[1]["name"], "Wi-Fi");
    connections[1]["profile"] = nullptr;
    MakeMachine(host, {{"connections", connections}});
    EXPECT_EQ(wavenest::QueryTethering("Wi-Fi")->sharedConnection, "Ethernet");
    ASSERT_TRUE(wavenest::StartTethering("Wi-Fi").Succeeded());
    EXPECT_EQ(Machine(host)["mobileHotspot"]["connection"], "Ethernet");
    // A start is journalled with the connection really shared, not the one asked for: the start
    // for "Ethernet 2" and the last one for "Wi-Fi" both read "Ethernet". The list spans both
    // machines, because making the second one left the journal alone.
    EXPECT_EQ(JournalLines(host),
              (std::vector<std::string>{"tethering start Wi-Fi", "tethering stop Wi-Fi", "tethering start Ethernet",
                                        "tethering stop Ethernet", "tethering start Ethernet"}));

    // With nothing connected there is no profile to ask through.
    simhost::Json unplugged = Machine(host)["connections"];
    for (auto& c : unplugged) c["status"] = 7;
    MakeMachine(host, {{"connections", unplugged}});
    EXPECT_FALSE(wavenest::QueryTethering("Ethernet"));
    EXPECT_EQ(wavenest::StartTethering("Ethernet").status, TetheringOutcome::cannotAsk);
}

TEST(SimulatedMobileHotspot, WithoutAMachineNothingCanBeAsked) {
    SimulatedMachine host;  // a folder without machine.json
    EXPECT_FALSE(wavenest::QueryTethering("Ethernet"));
    EXPECT_EQ(wavenest::ConfigureTethering("Ethernet", "Net", "password1").status, TetheringOutcome::cannotAsk);
    EXPECT_EQ(wavenest::StartTethering("Ethernet").status, TetheringOutcome::cannotAsk);
    EXPECT_EQ(wavenest::StopTethering("Ethernet").status, TetheringOutcome::cannotAsk);
    // A text stands where an object belongs and a number where a list belongs. The start must
    // still succeed, and the damaged client list counts as no clients.
    MakeMachine(host, {{"mobileHotspot", "damaged"}, {"clients", 5}});
    EXPECT_TRUE(wavenest::StartTethering("Ethernet").Succeeded()) << "a damaged state starts afresh";
    EXPECT_EQ(wavenest::QueryTethering("Ethernet")->clientCount, 0);
}

TEST(SimulatedMobileHotspot, ASystemBeforeWindows10HasNoneToAsk) {
    SimulatedMachine host;
    MakeMachine(host, {{"switches", {{"windowsMajor", 8}}}});
    EXPECT_FALSE(wavenest::QueryTethering("Ethernet"));
    EXPECT_EQ(wavenest::ConfigureTethering("Ethernet", "Net", "password1").status, TetheringOutcome::cannotAsk);
    EXPECT_EQ(wavenest::StartTethering("Ethernet").status, TetheringOutcome::cannotAsk);
    // Read from the machine file, since the query gives nothing here. The fallback is empty and
    // not "off", so a missing state would fail the check as well.
    EXPECT_EQ(Machine(host)["mobileHotspot"].value("state", ""), "off");
}

// What each simulated Windows build's tethering manager offers beyond the
// name and passphrase, and that a setting the build lacks is never applied.
TEST(SimulatedMobileHotspot, EachWindowsBuildOffersItsOwnSettings) {
    // The columns say which settings each build has: 1909 has none of them, 2004 has the band and
    // the time-out, 24H2 has all three.
    const struct {
        const char* build;
        bool band, security, timeoutSwitch;
    } builds[] = {{"1909", false, false, false}, {"2004", true, false, true}, {"24H2", true, true, true}};
    for (const auto& b : builds) {
        SCOPED_TRACE(b.build);
        SimulatedMachine host;
        MakeMachine(host, {{"switches", {{"windowsBuild", b.build}}}});
        const auto facts = wavenest::QueryTethering("Ethernet");
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->band.has_value(), b.band);
        EXPECT_EQ(facts->security.has_value(), b.security);
        // Where the switch exists it is on to begin with; where it does not, the fact is empty,
        // which is different from off.
        EXPECT_EQ(facts->noConnectionsTimeout, b.timeoutSwitch ? std::optional(true) : std::nullopt);

        const wavenest::TetheringAccessPoint asked{"Cafe Net", "password1", wavenest::TetheringBand::fiveGigahertz,
                                                   wavenest::TetheringSecurity::wpa3};
        // The same full request goes to every build and succeeds on each, even on 1909: a setting
        // the build lacks is passed over, and the queries below show it empty rather than set.
        EXPECT_TRUE(wavenest::ConfigureTethering("Ethernet", asked).Succeeded());
        const auto configured = wavenest::QueryTethering("Ethernet");
        EXPECT_EQ(configured->band, b.band ? std::optional(wavenest::TetheringBand::fiveGigahertz) : std::nullopt);
        EXPECT_EQ(configured->security, b.security ? std::optional(wavenest::TetheringSecurity::wpa3) : std::nullopt);
        // Unlike a configuration, which has a name and passphrase to apply anyway, this call has
        // nothing else to do, so a build without the switch answers cannotAsk.
        EXPECT_EQ(wavenest::SetNoConnectionsTimeout(false).status,
                  b.timeoutSwitch ? TetheringOutcome::success : TetheringOutcome::cannotAsk);
        EXPECT_EQ(wavenest::QueryTethering("Ethernet")->noConnectionsTimeout,
                  b.timeoutSwitch ? std::optional(false) : std::nullopt);
    }
}

// A band or kind the adapter lacks is refused, and nothing changes.
TEST(SimulatedMobileHotspot, ABandOrSecurityTheAdapterLacksIsRefused) {
    SimulatedMachine host;
    MakeMachine(host, {{"switches",
                        {{"windowsBuild", "24H2"},
                         {"mobileHotspotBands", {"auto", "twoPointFourGigahertz"}},
                         {"mobileHotspotSecurities", {"wpa2"}}}}});
    const auto facts = wavenest::QueryTethering("Ethernet");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->bands,
              (std::vector{wavenest::TetheringBand::automatic, wavenest::TetheringBand::twoPointFourGigahertz}));
    EXPECT_EQ(facts->securities, std::vector{wavenest::TetheringSecurity::wpa2});
    // Only the band is asked for and the security is left empty, so the refusal can come from
    // nothing but the band; the next call does the reverse.
    EXPECT_EQ(wavenest::ConfigureTethering("Ethernet", {"Net", "password1", wavenest::TetheringBand::fiveGigahertz, {}})
                  .status,
              TetheringOutcome::unknown);
    EXPECT_EQ(wavenest::ConfigureTethering("Ethernet", {"Net", "password1", {}, wavenest::TetheringSecurity::wpa3})
                  .status,
              TetheringOutcome::unknown);
    // The refusal covers the whole request: the name "Net", valid in itself, was not stored
    // either.
    EXPECT_EQ(wavenest::QueryTethering("Ethernet")->ssid, "LAPTOP-7H2KQ9 5371");
}

// The radios' refusals of a start, each with the system's status, and the
// band that works beside them.
TEST(SimulatedMobileHotspot, TheRadiosRefuseAStartWithTheSystemsStatus) {
    using wavenest::TetheringBand;
    using wavenest::TetheringStatus;
    // A hotspot band that differs from the band of the machine's own Wi-Fi connection interferes:
    // 2.4 GHz against 5, or 5 against 6. The same band, or automatic, starts beside it.
    const struct {
        simhost::Json switches;
        TetheringBand band;
        TetheringStatus status;
    } cases[] = {
        {{{"wifiOff", true}}, TetheringBand::automatic, TetheringStatus::wiFiDeviceOff},
        {{{"airplaneMode", true}}, TetheringBand::automatic, TetheringStatus::wiFiDeviceOff},
        {{{"wifiConnectionBand", "twoPointFourGigahertz"}}, TetheringBand::fiveGigahertz,
         TetheringStatus::bandInterference},
        {{{"wifiConnectionBand", "fiveGigahertz"}}, TetheringBand::sixGigahertz, TetheringStatus::bandInterference},
        {{{"mobileHotspotRadios", 1}}, TetheringBand::sixGigahertz, TetheringStatus::radioRestriction},
        {{{"wifiConnectionBand", "twoPointFourGigahertz"}}, TetheringBand::twoPointFourGigahertz,
         TetheringStatus::success},
        {{{"wifiConnectionBand", "twoPointFourGigahertz"}}, TetheringBand::automatic, TetheringStatus::success},
        {{{"mobileHotspotNextStart", "alreadyOn"}}, TetheringBand::automatic, TetheringStatus::alreadyOn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches.dump() + " band " + std::to_string(static_cast<int>(c.band)));
        SimulatedMachine host;
        simhost::Json switches = c.switches;
        // The newest simulated build with all bands listed lets every configuration below through,
        // so that each refusal comes from the start and not from the choice of band.
        switches["windowsBuild"] = "24H2";
        switches["mobileHotspotBands"] = {"auto", "twoPointFourGigahertz", "fiveGigahertz", "sixGigahertz"};
        MakeMachine(host, {{"switches", switches}});
        ASSERT_TRUE(wavenest::ConfigureTethering("Ethernet", {"Net", "password1", c.band, {}}).Succeeded());
        EXPECT_EQ(wavenest::StartTethering("Ethernet").status, static_cast<int>(c.status));
        // Only a success turns the hotspot on. The scripted alreadyOn counts as a refusal like the
        // others: the machine was off before it and stays off.
        EXPECT_EQ(StateNow(), c.status == TetheringStatus::success ? TetheringState::on : TetheringState::off);
    }
}

// With Windows' switch on, a hotspot no device joins turns itself off after
// the (shortened) delay; with it off, or with a device joined, it stays on.
TEST(SimulatedMobileHotspot, TheNoDeviceTimeOutTurnsAnIdleHotspotOff) {
    const struct {
        bool timeoutOn;
        bool deviceJoins;
        TetheringState after;
    } cases[] = {{true, false, TetheringState::off}, {false, false, TetheringState::on}, {true, true, TetheringState::on}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeoutOn) + std::to_string(c.deviceJoins));
        SimulatedMachine host;
        simhost::Json clients = simhost::Json::array();
        if (c.deviceJoins) clients.push_back({{"mac", "02:00:00:00:00:01"}, {"joinAfterMs", 0}});
        // The idle delay is 300 ms and the test sleeps 400, so the time-out is past due at the
        // second check. The first check has to come within 300 ms of the start, or an idle hotspot
        // would already be off.
        MakeMachine(host, {{"switches", {{"noConnectionsTimeoutMs", 300}}}, {"clients", clients}});
        ASSERT_TRUE(wavenest::SetNoConnectionsTimeout(c.timeoutOn).Succeeded());
        ASSERT_TRUE(wavenest::StartTethering("Ethernet").Succeeded());
        EXPECT_EQ(StateNow(), TetheringState::on);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // Only the first case, switch on and nobody joined, has gone off by now. In the other two
        // the start that follows finds the hotspot running and changes nothing.
        EXPECT_EQ(StateNow(), c.after);
        // A start brings a timed-out hotspot back; a stop of it has nothing to do.
        EXPECT_TRUE(wavenest::StartTethering("Ethernet").Succeeded());
        EXPECT_EQ(StateNow(), TetheringState::on);
    }
}
