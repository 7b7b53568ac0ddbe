#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "hotspot/mobile_hotspot_view.h"
#include "language/language_table.h"

using namespace wavenest;

namespace {

using Capability = std::optional<TetheringCapability>;

}  // namespace

// Where the driver hosts a network, or has not been judged yet, nothing
// changes and the Mobile hotspot is never asked; where it hosts none, the
// capability decides between the new ready verdict, row 42 with a reason,
// and row 42 alone.
TEST(MobileHotspotVerdict, CapabilityDecidesOnlyWhereTheDriverHostsNoNetwork) {
    struct Case {
        const char* name;
        DriverFindings findings;
        bool elevated;
        Capability capability;
        bool asked;
        DriverVerdict verdict;
        int row;
        StatusKind kind;
        HotspotWay way;
        int reasonRow;
        bool ready;
    };
    const DriverFindings supported{false, false, true}, unsupported{false, false, false};
    const DriverFindings noInterface{false, true, false}, serviceStopped{true, false, false};
    const auto enabled = TetheringCapability::enabled;
    const auto hostedWay = HotspotWay::hostedNetwork, mobileWay = HotspotWay::mobileHotspot;
    const Case cases[] = {
        {"supported", supported, true, enabled, false, DriverVerdict::ready, 41, StatusKind::ready, hostedWay, -1, true},
        {"supported, not elevated", supported, false, enabled, false, DriverVerdict::notElevated, 69,
         StatusKind::error, hostedWay, -1, false},
        {"no interface", noInterface, true, enabled, false, DriverVerdict::noInterface, 102, StatusKind::error,
         hostedWay, -1, false},
        {"service stopped", serviceStopped, true, enabled, false, DriverVerdict::startService, 101,
         StatusKind::progress, hostedWay, -1, false},
        {"unsupported, Mobile hotspot enabled", unsupported, true, enabled, true, DriverVerdict::readyMobileHotspot,
         rowReadyMobileHotspot, StatusKind::ready, mobileWay, -1, true},
        // The system's Mobile hotspot asks for no administrator rights.
        {"unsupported, not elevated, enabled", unsupported, false, enabled, true, DriverVerdict::readyMobileHotspot,
         rowReadyMobileHotspot, StatusKind::ready, mobileWay, -1, true},
        {"unsupported, nothing to ask", unsupported, true, std::nullopt, true, DriverVerdict::notSupported, 42,
         StatusKind::error, hostedWay, -1, false},
        {"unsupported, group policy", unsupported, true, TetheringCapability::disabledByGroupPolicy, true,
         DriverVerdict::notSupported, 42, StatusKind::error, hostedWay, rowMobileHotspotGroupPolicy, false},
        {"unsupported, hardware", unsupported, true, TetheringCapability::disabledByHardwareLimitation, true,
         DriverVerdict::notSupported, 42, StatusKind::error, hostedWay, rowMobileHotspotHardware, false},
        {"unsupported, system capability", unsupported, true, TetheringCapability::disabledBySystemCapability, true,
         DriverVerdict::notSupported, 42, StatusKind::error, hostedWay, rowMobileHotspotSystemCapability, false},
        {"unsupported, a code the system may add", unsupported, true, static_cast<TetheringCapability>(99), true,
         DriverVerdict::notSupported, 42, StatusKind::error, hostedWay, rowMobileHotspotUnknownCause, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        const HotspotVerdict v = VerdictWithMobileHotspot(VerdictOnDriver(c.findings, true, c.elevated), [&] {
            asked = true;
            return c.capability;
        });
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(v.check.verdict, c.verdict) << c.name;
        EXPECT_EQ(v.check.statusRow, c.row) << c.name;
        EXPECT_EQ(v.check.statusKind, c.kind) << c.name;
        EXPECT_EQ(v.way, c.way) << c.name;
        EXPECT_EQ(v.reasonRow, c.reasonRow) << c.name;
        EXPECT_EQ(v.Ready(), c.ready) << c.name;
    }
}

TEST(MobileHotspotVerdict, EveryDisabledCapabilityHasAReasonOfItsOwnInEveryLanguage) {
    std::set<int> rows;
    for (int code = 1; code <= 7; ++code) {
        const int row = CapabilityReasonRow(static_cast<TetheringCapability>(code));
        EXPECT_TRUE(rows.insert(row).second) << code;
        for (int language = 0; language < languageCount; ++language)
            EXPECT_FALSE(LanguageText(language, row).empty()) << code << "/" << language;
    }
    EXPECT_EQ(CapabilityReasonRow(TetheringCapability::enabled), noReasonRow);
}

TEST(MobileHotspotClients, HostNamesSplitIntoAddressAndDeviceName) {
    TetheringFacts facts;
    facts.capability = TetheringCapability::enabled;
    facts.state = TetheringState::on;
    facts.ssid = "Cafe";
    facts.passphrase = "secret-pass";
    facts.maxClientCount = 8;
    facts.clientCount = 4;
    facts.clients = {
        {"aa:bb:cc:00:00:01", {"192.168.137.20", "Pixel\u202E-7\n"}},  // shown without its controls
        {"aa:bb:cc:00:00:02", {"fe80::1c2d:3e4f", "DESKTOP-4QK2", "192.168.137.21"}},  // an IPv6 address is no name
        {"aa:bb:cc:00:00:03", {}},                                   // still getting its address
        {"aa:bb:cc:00:00:04", {"10.0.0.4", "192.168.137.22", "999.1.1.1"}},  // two addresses, one bogus name
    };
    HotspotStatus status;
    status.bssid = "02:11:22:33:44:55";  // left from a hosted network's status
    ClientTable table;
    table.clients[4] = {"192.168.137.99", "aa:bb:cc:00:00:09", "Old"};
    table.lastClientIndex = 4;

    EXPECT_EQ(StatusFromTethering(facts, status, table), HostedNetworkState::started);
    ASSERT_EQ(table.lastClientIndex, 3);
    struct Row {
        const char* ip;
        const char* mac;
        const char* name;
    };
    const Row expected[] = {{"192.168.137.20", "aa:bb:cc:00:00:01", "Pixel-7"},
                            {"192.168.137.21", "aa:bb:cc:00:00:02", "DESKTOP-4QK2"},
                            {"", "aa:bb:cc:00:00:03", ""},
                            {"10.0.0.4 / 192.168.137.22", "aa:bb:cc:00:00:04", "999.1.1.1"}};
    for (int i = 0; i < 4; ++i) {
        const ConnectedClient& got = table.clients[static_cast<std::size_t>(i)];
        EXPECT_EQ(got.ip, expected[i].ip) << i;
        EXPECT_EQ(got.mac, expected[i].mac) << i;
        EXPECT_EQ(got.name, expected[i].name) << i;
    }
    EXPECT_EQ(status.ssid, "Cafe");
    EXPECT_TRUE(status.ssidActive);
    EXPECT_EQ(status.userSecurityKey, "secret-pass");
    EXPECT_EQ(status.maxClients, "8");
    EXPECT_EQ(status.clientCount, "4");
    EXPECT_EQ(status.authentication, "WPA2-Personal");
    EXPECT_EQ(status.cipher, "CCMP");
    EXPECT_EQ(status.bssid, "");
}

TEST(MobileHotspotClients, StateDecidesThePictureAndAFullTableStops) {
    TetheringFacts facts;
    facts.state = TetheringState::on;
    for (int i = 0; i < clientSlots + 5; ++i) facts.clients.push_back({"aa:bb:cc:00:00:01", {"Phone"}});
    HotspotStatus status;
    ClientTable table;
    EXPECT_EQ(StatusFromTethering(facts, status, table), HostedNetworkState::started);
    EXPECT_EQ(table.lastClientIndex, clientSlots - 1);

    // Between on and off nothing changes, the shown name included: the label
    // still reads "<name> is active" when it is drawn again.
    status.ssid = "Cafe";
    for (const TetheringState between : {TetheringState::inTransition, TetheringState::unknown}) {
        TetheringFacts transition;
        transition.state = between;
        EXPECT_EQ(StatusFromTethering(transition, status, table), HostedNetworkState::noStatusLine);
        EXPECT_EQ(table.lastClientIndex, clientSlots - 1);  // left alone until the system says
        EXPECT_EQ(status.ssid, "Cafe");
        EXPECT_TRUE(status.ssidActive);
    }
    facts.state = TetheringState::off;
    EXPECT_EQ(StatusFromTethering(facts, status, table), HostedNetworkState::stopped);
    EXPECT_EQ(table.lastClientIndex, -1);
    EXPECT_FALSE(status.ssidActive);
}
