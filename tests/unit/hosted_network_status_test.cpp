#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "hotspot/hosted_network_status.h"
#include "hosted_network_transcripts.h"
#include "tool_output.h"

using namespace wavenest;

namespace {

const std::string neverConfigured = DeliveredTranscript("en-US/netsh-wlan-show-hostednetwork-not-configured.txt");

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

}  // namespace

TEST(HostedNetworkStatus, StartedWithTwoClientsFillsEveryField) {
    HotspotStatus s;
    ClientTable t;
    EXPECT_EQ(ParseHostedNetwork(startedTwoClients, s, t), HostedNetworkState::started);
    EXPECT_EQ(s.ssid, "Cafe");
    EXPECT_TRUE(s.ssidActive);
    EXPECT_EQ(s.maxClients, "100");
    EXPECT_EQ(s.authentication, "WPA2-Personal");
    EXPECT_EQ(s.cipher, "CCMP");
    EXPECT_EQ(s.bssid, "02:1a:2b:3c:4d:5e");
    EXPECT_EQ(s.channel, "11");
    EXPECT_EQ(s.clientCount, "2");
    ASSERT_EQ(t.lastClientIndex, 1);
    EXPECT_EQ(t.clients[0].mac, "8c:85:90:12:34:56");
    EXPECT_EQ(t.clients[1].mac, "a4:c3:f0:aa:bb:cc");
}

TEST(HostedNetworkStatus, StateAndClientsFollowTheStatusAndCountLines) {
    struct Case {
        const char* name;
        std::string output;
        HostedNetworkState state;
        int lastClientIndex;
        const char* clientCount;  // what was there before: "7"
    };
    const std::string countBeforeStatus = Delivered(R"(
    SSID name              : "Cafe"
    Number of clients      : 2
    Status                 : Started
        8c:85:90:12:34:56        Authenticated
)");
    const Case cases[] = {
        {"two clients", startedTwoClients, HostedNetworkState::started, 1, "2"},
        {"count 0 ignores Authenticated", Replace(startedTwoClients, ": 2", ": 0"),
         HostedNetworkState::started, -1, "0"},
        {"not started", notStarted, HostedNetworkState::stopped, -1, "7"},
        {"not available", neverConfigured, HostedNetworkState::stopped, -1, "7"},
        {"count before status is ignored", countBeforeStatus, HostedNetworkState::started, -1, "7"},
        // A refusal says nothing of the clients: the table is left as it was.
        {"netsh error, no Status line",
         DeliveredTranscript("en-US/netsh-service-not-running.txt"),
         HostedNetworkState::noStatusLine, 4, "7"},
        {"status is compared whole", Replace(startedTwoClients, "Started", "Started "),
         HostedNetworkState::stopped, -1, "7"},
        {"empty output", "", HostedNetworkState::noStatusLine, 4, "7"},
    };
    for (const auto& c : cases) {
        HotspotStatus s;
        s.clientCount = "7";
        ClientTable t;
        t.lastClientIndex = 4;  // a previous parse: rebuilt from a status
        EXPECT_EQ(ParseHostedNetwork(c.output, s, t), c.state) << c.name;
        EXPECT_EQ(s.ssidActive, c.state == HostedNetworkState::started) << c.name;
        EXPECT_EQ(t.lastClientIndex, c.lastClientIndex) << c.name;
        EXPECT_EQ(s.clientCount, c.clientCount) << c.name;
    }
}

TEST(HostedNetworkStatus, FieldsSurviveFromEarlierParsesAndKeepTrailingSpaces) {
    HotspotStatus s;
    ClientTable t;
    ParseHostedNetwork(startedTwoClients, s, t);
    t.clients[0].ip = "192.168.137.23";

    const std::string partial = Delivered("    Cipher                 : TKIP  \n    Status                 : Not started\n");
    EXPECT_EQ(ParseHostedNetwork(partial, s, t), HostedNetworkState::stopped);
    EXPECT_EQ(s.cipher, "TKIP  ");
    EXPECT_EQ(s.ssid, "Cafe");
    EXPECT_EQ(s.bssid, "02:1a:2b:3c:4d:5e");
    EXPECT_FALSE(s.ssidActive);
    EXPECT_EQ(t.lastClientIndex, -1);
    EXPECT_EQ(t.clients[0].ip, "192.168.137.23");  // the ARP merge corrects it later
}

TEST(HostedNetworkStatus, TheLastStatusLineDecides) {
    HotspotStatus s;
    ClientTable t;
    const std::string output =
        "    Status : Started\n    Number of clients : 1\n    Status : Not started\n"
        "        8c:85:90:12:34:56        Authenticated\n";
    EXPECT_EQ(ParseHostedNetwork(output, s, t), HostedNetworkState::stopped);
    EXPECT_FALSE(s.ssidActive);
    EXPECT_EQ(t.lastClientIndex, -1);
}

TEST(HostedNetworkStatus, MalformedLinesNeitherCrashNorInventAddresses) {
    HotspotStatus s;
    s.ssid = "old";
    ClientTable t;
    const std::string output =
        "Status : Started\n"
        "Number of clients : 5\n"
        "        Authenticated\n"           // no colon: no address
        ":x Authenticated\n"                // colon too early for an address
        "Authenticated 8c:85\n"              // no room for 17 characters
        "        a4:c3:f0:aa:bb:cc        Authenticated\n"
        "SSID name\n"                       // no colon
        "Channel :\n"                       // nothing after the colon
        "BSSID : \n"                        // only the space
        "Cipher:";                          // last line without "\n" is not read
    EXPECT_EQ(ParseHostedNetwork(output, s, t), HostedNetworkState::started);
    ASSERT_EQ(t.lastClientIndex, 0);
    EXPECT_EQ(t.clients[0].mac, "a4:c3:f0:aa:bb:cc");
    EXPECT_EQ(s.ssid, "");
    EXPECT_EQ(s.channel, "");
    EXPECT_EQ(s.bssid, "");
    EXPECT_EQ(s.cipher, "");

    for (const char* ssidLine : {"SSID name : \"\"\n", "SSID name : \"\n", "SSID name :\n", "SSID name:\n"}) {
        s.ssid = "old";
        ParseHostedNetwork(ssidLine, s, t);
        EXPECT_EQ(s.ssid, "") << ssidLine;
    }
}

TEST(HostedNetworkStatus, MoreThanAHundredClientsKeepsTheFirstHundred) {
    std::string output = "Status : Started\nNumber of clients : 150\n";
    for (int i = 0; i < 150; ++i) {
        char mac[18];
        std::snprintf(mac, sizeof mac, "00:00:00:00:%02x:%02x", i / 256, i % 256);
        output += std::string("        ") + mac + "        Authenticated\n";
    }
    HotspotStatus s;
    ClientTable t;
    ParseHostedNetwork(output, s, t);
    ASSERT_EQ(t.lastClientIndex, clientSlots - 1);
    EXPECT_EQ(t.clients[0].mac, "00:00:00:00:00:00");
    EXPECT_EQ(t.clients[99].mac, "00:00:00:00:00:63");
    EXPECT_EQ(s.clientCount, "150");
}

TEST(HostedNetworkStatus, SecurityKeyComesOnlyFromTheUserKeyLine) {
    const std::string security = DeliveredTranscript("en-US/netsh-wlan-show-hostednetwork-security.txt");
    HotspotStatus s;
    EXPECT_TRUE(ParseSecurityKeys(security, s));
    EXPECT_EQ(s.userSecurityKey, "secret123");
    EXPECT_EQ(s.authentication, "");  // the security parse reads the key only

    s.userSecurityKey = "kept";
    EXPECT_FALSE(ParseSecurityKeys(Delivered("    User security key usage: Persistent\n"
                                             "    System security key    : 7Nq3\n"),
                                   s));
    EXPECT_EQ(s.userSecurityKey, "kept");
}
