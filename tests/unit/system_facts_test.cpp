#include <gtest/gtest.h>

#include <string>

#include "hosted_network_transcripts.h"
#include "hotspot/english_keys.h"
#include "hotspot/mobile_hotspot_view.h"
#include "hotspot/system_facts.h"
#include "localized_transcripts.h"

using namespace wavenest;

namespace {

const std::string englishDrivers = DeliveredTranscript("en-US/netsh-wlan-show-drivers.txt");
const std::string englishServiceStopped = DeliveredTranscript("en-US/netsh-service-not-running.txt");
const std::string englishSecurity = DeliveredTranscript("en-US/netsh-wlan-show-hostednetwork-security.txt");
const std::string englishNotConfigured =
    DeliveredTranscript("en-US/netsh-wlan-show-hostednetwork-not-configured.txt");
const std::string englishArpFiltered = DeliveredTranscript("en-US/arp-a-filtered-one-client.txt");

HostedNetworkFacts RunningWithTwoPeers() {
    HostedNetworkFacts facts;
    facts.serviceRunning = facts.wirelessInterface = facts.hostedNetworkSupported = true;
    facts.phase = HostedNetworkPhase::active;
    facts.configured = true;
    facts.ssid = "Café";
    facts.maxClients = 100;
    facts.authentication = "WPA2-Personal";
    facts.cipher = "CCMP";
    facts.bssid = "02:1a:2b:3c:4d:5e";
    facts.channel = 11;
    facts.peers = {{"8c:85:90:12:34:56", true}, {"a4:c3:f0:aa:bb:cc", false}, {"de:ad:be:ef:00:01", true}};
    facts.hasUserKey = true;
    facts.userSecurityKey = "secret123";
    facts.neighbours = {{"192.168.137.23", "8c:85:90:12:34:56"}, {"192.168.137.40", "de:ad:be:ef:00:01"}};
    return facts;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Counts how often the system is asked, and answers `facts`.
struct CountingSource {
    std::optional<HostedNetworkFacts> facts;
    int asked = 0;
    FactsSource Source() {
        return [this] {
            ++asked;
            return facts;
        };
    }
};

}  // namespace

TEST(EnglishKeys, TellEnglishOutputFromOtherLanguagesAndSurprises) {
    struct Case {
        const char* name;
        ToolOutput tool;
        std::string output;
        bool english;
    };
    const Case cases[] = {
        {"drivers, English", ToolOutput::driverReport, englishDrivers, true},
        {"drivers, English service stopped", ToolOutput::driverReport, englishServiceStopped, true},
        {"drivers, French", ToolOutput::driverReport, frenchDrivers, false},
        {"drivers, Polish", ToolOutput::driverReport, polishDrivers, false},
        {"drivers, French service stopped", ToolOutput::driverReport, frenchServiceStopped, false},
        {"drivers, empty", ToolOutput::driverReport, "", false},
        {"drivers, key on an unterminated line", ToolOutput::driverReport, "Hosted network supported  : Yes", false},
        {"status, English started", ToolOutput::hostedNetworkStatus, startedTwoClients, true},
        {"status, English not configured", ToolOutput::hostedNetworkStatus, englishNotConfigured, true},
        {"status, English service stopped", ToolOutput::hostedNetworkStatus, englishServiceStopped, true},
        {"status, French (BSSID and Mode are not English keys)", ToolOutput::hostedNetworkStatus, frenchStarted,
         false},
        {"status, Polish", ToolOutput::hostedNetworkStatus, polishStarted, false},
        {"status, French, English keys only in the network's name", ToolOutput::hostedNetworkStatus,
         Replaced(frenchStarted, "\"Cafe\"", "\"Channel_1 Cipher Authentication: Hosted network\""), false},
        {"status, an unexpected message", ToolOutput::hostedNetworkStatus, "Access is denied.\n", false},
        {"status, empty", ToolOutput::hostedNetworkStatus, "", false},
        {"security, English", ToolOutput::securitySettings, englishSecurity, true},
        {"security, French", ToolOutput::securitySettings, frenchSecurity, false},
        {"security, French, an English key only in the password", ToolOutput::securitySettings,
         Replaced(frenchSecurity, ": secret123", ": User security key"), false},
        {"security, empty", ToolOutput::securitySettings, "", false},
        {"ARP, English", ToolOutput::arpTable, englishArpFiltered, true},
        {"ARP, Polish headings and type word", ToolOutput::arpTable, polishArpFiltered, true},
        {"ARP, no entries message", ToolOutput::arpTable, "No ARP Entries Found.\n", false},
        {"ARP, only a heading that the filter let through", ToolOutput::arpTable,
         "Interfejs: 192.168.137.1 --- 0x1b\n", false},
        {"ARP, empty", ToolOutput::arpTable, "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HoldsEnglishKeys(c.tool, c.output), c.english) << c.name;
}

TEST(SystemFacts, RunningNetworkFillsStatusAndAuthenticatedPeersAsTheParserWould) {
    HotspotStatus status;
    status.userSecurityKey = "kept";
    ClientTable table;
    table.clients[0].ip = "192.168.137.9";  // the ip fields are the ARP merge's
    table.lastClientIndex = 7;

    EXPECT_EQ(StatusFromFacts(RunningWithTwoPeers(), status, table), HostedNetworkState::started);
    EXPECT_EQ(status.ssid, "Café");
    EXPECT_TRUE(status.ssidActive);
    EXPECT_EQ(status.maxClients, "100");
    EXPECT_EQ(status.authentication, "WPA2-Personal");
    EXPECT_EQ(status.cipher, "CCMP");
    EXPECT_EQ(status.bssid, "02:1a:2b:3c:4d:5e");
    EXPECT_EQ(status.channel, "11");
    EXPECT_EQ(status.clientCount, "3");
    EXPECT_EQ(status.userSecurityKey, "kept");
    ASSERT_EQ(table.lastClientIndex, 1);
    EXPECT_EQ(table.clients[0].mac, "8c:85:90:12:34:56");
    EXPECT_EQ(table.clients[0].ip, "192.168.137.9");
    EXPECT_EQ(table.clients[1].mac, "de:ad:be:ef:00:01");
}

TEST(SystemFacts, IdleOrUnavailableNetworkIsStoppedAndKeepsTheLastStartedValues) {
    for (HostedNetworkPhase phase : {HostedNetworkPhase::idle, HostedNetworkPhase::unavailable}) {
        HotspotStatus status;
        ClientTable table;
        StatusFromFacts(RunningWithTwoPeers(), status, table);
        HostedNetworkFacts stopped = RunningWithTwoPeers();
        stopped.phase = phase;
        stopped.configured = false;
        EXPECT_EQ(StatusFromFacts(stopped, status, table), HostedNetworkState::stopped);
        EXPECT_FALSE(status.ssidActive);
        EXPECT_EQ(status.ssid, "Café");  // a network without settings leaves the name alone
        EXPECT_EQ(status.clientCount, "3");
        EXPECT_EQ(table.lastClientIndex, -1);
    }
}

TEST(SystemFacts, TheSystemIsAskedOnlyForOutputWithoutEnglishKeys) {
    CountingSource source{RunningWithTwoPeers()};
    HotspotStatus status;
    ClientTable table;

    EXPECT_EQ(ReadHostedNetworkStatus(startedTwoClients, status, table, source.Source()), HostedNetworkState::started);
    EXPECT_EQ(ReadSecurityKeys(englishSecurity, status, source.Source()), true);
    EXPECT_EQ(CheckDriverOutput(englishDrivers, true, true, source.Source()).statusRow, 41);
    EXPECT_EQ(source.asked, 0);
    EXPECT_EQ(status.ssid, "Cafe");
    EXPECT_EQ(table.clients[1].mac, "a4:c3:f0:aa:bb:cc");

    for (const std::string& output : {frenchStarted, polishStarted}) {
        EXPECT_EQ(ReadHostedNetworkStatus(output, status, table, source.Source()), HostedNetworkState::started);
        EXPECT_EQ(status.ssid, "Café");
        EXPECT_EQ(table.lastClientIndex, 1);
    }
    status.userSecurityKey.clear();
    EXPECT_TRUE(ReadSecurityKeys(frenchSecurity, status, source.Source()));
    EXPECT_EQ(status.userSecurityKey, "secret123");
    EXPECT_EQ(source.asked, 3);
}

TEST(SystemFacts, DriverVerdictFromTheSystem) {
    struct Case {
        const char* name;
        bool serviceRunning, wirelessInterface, supported, mayStart, elevated;
        DriverVerdict verdict;
        int row;
    };
    const Case cases[] = {
        {"ready", true, true, true, true, true, DriverVerdict::ready, 41},
        {"not elevated", true, true, true, true, false, DriverVerdict::notElevated, 69},
        {"driver cannot host", true, true, false, true, true, DriverVerdict::notSupported, 42},
        {"no wireless interface", true, false, false, true, true, DriverVerdict::noInterface, 102},
        {"service stopped, first time", false, false, false, true, true, DriverVerdict::startService, 101},
        {"service stopped again", false, false, false, false, true, DriverVerdict::serviceCannotStart, 103},
    };
    for (const Case& c : cases) {
        HostedNetworkFacts facts;
        facts.serviceRunning = c.serviceRunning;
        facts.wirelessInterface = c.wirelessInterface;
        facts.hostedNetworkSupported = c.supported;
        const DriverCheck check =
            CheckDriverOutput(frenchDrivers, c.mayStart, c.elevated, [&] { return std::optional(facts); });
        EXPECT_EQ(check.verdict, c.verdict) << c.name;
        EXPECT_EQ(check.statusRow, c.row) << c.name;
    }
}

// A report nobody can read says nothing about hosted networks: the window
// says so and leaves Start to the user, unless the rights are missing.
TEST(SystemFacts, AnUnreadDriverReportIsNotANo) {
    const FactsSource silent = [] { return std::optional<HostedNetworkFacts>(); };
    struct Case {
        const char* name;
        std::string output;
        FactsSource facts;
        bool elevated;
        DriverVerdict verdict;
        int row;
        StatusKind kind;
    };
    const Case cases[] = {
        {"French, system silent", frenchDrivers, silent, true, DriverVerdict::unread, 135, StatusKind::ready},
        {"French, nothing to ask", frenchDrivers, nullptr, true, DriverVerdict::unread, 135, StatusKind::ready},
        {"nothing printed", "", silent, true, DriverVerdict::unread, 135, StatusKind::ready},
        {"French, not elevated", frenchDrivers, silent, false, DriverVerdict::notElevated, 69, StatusKind::error},
        {"English No stands", "Interface name: Wi-Fi\n    Hosted network supported  : No\n", silent, true,
         DriverVerdict::notSupported, 42, StatusKind::error},
    };
    for (const Case& c : cases) {
        const DriverCheck check = CheckDriverOutput(c.output, true, c.elevated, c.facts);
        EXPECT_EQ(check.verdict, c.verdict) << c.name;
        EXPECT_EQ(check.statusRow, c.row) << c.name;
        EXPECT_EQ(check.statusKind, c.kind) << c.name;
        EXPECT_TRUE(check.recordOutput) << c.name;
        EXPECT_EQ(HotspotVerdict{check}.Ready(), c.verdict == DriverVerdict::unread) << c.name;
    }
}

TEST(SystemFacts, WhenTheSystemCannotSayTheEnglishReadingStands) {
    const FactsSource silent = [] { return std::optional<HostedNetworkFacts>(); };
    HotspotStatus status;
    ClientTable table;
    table.lastClientIndex = 0;
    EXPECT_EQ(ReadHostedNetworkStatus(frenchStarted, status, table, silent), HostedNetworkState::noStatusLine);
    EXPECT_EQ(table.lastClientIndex, 0);  // no status read: the clients stay as they were
    EXPECT_FALSE(ReadSecurityKeys(frenchSecurity, status, silent));
}

TEST(SystemFacts, ClientAddressesFromTheNeighbourTableWhenArpHasNoEntry) {
    const HostedNetworkFacts facts = RunningWithTwoPeers();
    CountingSource source{facts};
    HotspotStatus status;
    ClientTable table;
    StatusFromFacts(facts, status, table);

    MergeClientAddresses(polishArpFiltered, table, source.Source());
    EXPECT_EQ(source.asked, 0);
    EXPECT_EQ(table.clients[0].ip, "192.168.137.23");
    EXPECT_EQ(table.clients[1].ip, "");

    MergeClientAddresses("No ARP Entries Found.\n", table, source.Source());
    EXPECT_EQ(source.asked, 1);
    EXPECT_EQ(table.clients[0].ip, "192.168.137.23");
    EXPECT_EQ(table.clients[1].ip, "192.168.137.40");
}
