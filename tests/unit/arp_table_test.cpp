#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hotspot/arp_table.h"
#include "tool_output.h"

using namespace wavenest;

namespace {

// "arp -a" of a machine with one client through the three findstr filters.
const std::string filteredArp = DeliveredTranscript("en-US/arp-a-filtered-one-client.txt");

ClientTable Table(std::vector<ConnectedClient> slots) {
    ClientTable t;
    for (const auto& s : slots) t.clients[static_cast<std::size_t>(++t.lastClientIndex)] = s;
    return t;
}

std::string Line(const char* ip, const char* mac) { return std::string("  ") + ip + "        " + mac + "     dynamic\n"; }

}  // namespace

TEST(ArpTable, MergeFillsAddressesByMac) {
    struct Case {
        const char* name;
        std::string before;  // the slot's ip before the merge
        std::string output;
        std::string after;
    };
    const char* mac = "8c-85-90-12-34-56";
    const Case cases[] = {
        {"reference output", "", filteredArp, "192.168.137.23"},
        {"short leftover replaced", "-", Line("192.168.137.23", mac), "192.168.137.23"},
        {"same address again", "192.168.137.23", Line("192.168.137.23", mac), "192.168.137.23"},
        {"two entries joined", "", Line("192.168.137.23", mac) + Line("192.168.137.40", mac),
         "192.168.137.23 / 192.168.137.40"},
        {"two entries, next refresh, same result", "192.168.137.23 / 192.168.137.40",
         Line("192.168.137.23", mac) + Line("192.168.137.40", mac), "192.168.137.23 / 192.168.137.40"},
        {"address moved: both once", "192.168.137.23", Line("192.168.137.40", mac),
         "192.168.137.23 / 192.168.137.40"},
        {"address moved: then the new one alone", "192.168.137.23 / 192.168.137.40", Line("192.168.137.40", mac),
         "192.168.137.40"},
        {"an address that is a prefix of the other is kept", "",
         Line("192.168.137.23", mac) + Line("192.168.137.2", mac), "192.168.137.23 / 192.168.137.2"},
        {"no type word after the MAC", "old.address.1", "  192.168.137.23        8c-85-90-12-34-56\n", "old.address.1"},
        {"MAC followed by one space only", "", "192.168.137.23 8c-85-90-12-34-56 \n", "192.168.137.23"},
        {"tab is not a separator", "", "192.168.137.23\t8c-85-90-12-34-56 dynamic\n", ""},
        {"MAC in other case", "", Line("192.168.137.23", "8C-85-90-12-34-56"), ""},
        {"trailing line without line feed", "", "  192.168.137.23        8c-85-90-12-34-56     dynamic", "192.168.137.23"},
        {"trailing single character", "", "x", ""},
        {"empty output", "kept.address", "", "kept.address"},
        {"blank and one-word lines", "kept.address", "\n   \n192.168.137.23\n", "kept.address"},
    };
    for (const auto& c : cases) {
        ClientTable t = Table({{c.before, "8c:85:90:12:34:56"}});
        MergeArpTable(c.output, t);
        EXPECT_EQ(t.clients[0].ip, c.after) << c.name;
        EXPECT_EQ(t.lastClientIndex, 0) << c.name;
    }
}

TEST(ArpTable, OnlyMatchingSlotsUpToTheLastIndexChange) {
    ClientTable t = Table({{"", "8c:85:90:12:34:56"}, {"", "a4:c3:f0:aa:bb:cc"}});
    t.clients[2] = {"", "a0:b1:c2:d3:e4:f5"};  // beyond lastClientIndex: a stale slot
    MergeArpTable(filteredArp, t);
    EXPECT_EQ(t.clients[0].ip, "192.168.137.23");
    EXPECT_EQ(t.clients[1].ip, "");  // in no ARP line
    EXPECT_EQ(t.clients[2].ip, "");
    EXPECT_EQ(t.clients[0].mac, "8c:85:90:12:34:56");
}

// A leftover self-assigned address beside the DHCP one is not shown first,
// nor at all; alone, it is all there is to show.
TEST(ArpTable, ShownAddressesDropALeftoverLinkLocalOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"169.254.202.74 / 192.168.137.2", "192.168.137.2"},
        {"192.168.137.2 / 169.254.202.74", "192.168.137.2"},
        {"169.254.1.1 / 192.168.137.2 / 169.254.2.2 / 192.168.137.40", "192.168.137.2 / 192.168.137.40"},
        {"169.254.202.74", "169.254.202.74"},
        {"169.254.202.74 / 169.254.9.9", "169.254.202.74 / 169.254.9.9"},
        {"192.168.137.2", "192.168.137.2"},
        {"169.254.x.y / 192.168.137.2", "169.254.x.y / 192.168.137.2"},  // not an address: kept
        {"", ""},
    };
    for (const auto& [ip, shown] : cases) EXPECT_EQ(ShownAddresses(ip), shown) << ip;

    // Through the merge: the field keeps both, so that the next refresh reads the same.
    ClientTable t = Table({{"", "8c:85:90:12:34:56"}});
    const std::string arp = Line("169.254.202.74", "8c-85-90-12-34-56") + Line("192.168.137.2", "8c-85-90-12-34-56");
    for (int refresh = 0; refresh < 2; ++refresh) {
        MergeArpTable(arp, t);
        EXPECT_EQ(ShownAddresses(t.clients[0].ip), "192.168.137.2") << refresh;
    }
}
