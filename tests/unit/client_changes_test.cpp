#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hotspot/client_changes.h"
#include "language/language_table.h"

using namespace wavenest;

TEST(ClientChanges, JoinedAndLeftBetweenTwoRefreshes) {
    using List = std::vector<std::string>;
    struct Case {
        const char* what;
        List before, now, joined, left;
    };
    const Case cases[] = {
        {"nothing changed", {"aa:00:00:00:00:01", "aa:00:00:00:00:02"},
         {"aa:00:00:00:00:02", "aa:00:00:00:00:01"}, {}, {}},
        {"one joined", {"aa:00:00:00:00:01"}, {"aa:00:00:00:00:01", "aa:00:00:00:00:02"},
         {"aa:00:00:00:00:02"}, {}},
        {"one left", {"aa:00:00:00:00:01", "aa:00:00:00:00:02"}, {"aa:00:00:00:00:02"}, {},
         {"aa:00:00:00:00:01"}},
        {"one came as another went", {"aa:00:00:00:00:01"}, {"aa:00:00:00:00:02"}, {"aa:00:00:00:00:02"},
         {"aa:00:00:00:00:01"}},
        {"case is not a change", {"AA:00:00:00:00:01"}, {"aa:00:00:00:00:01"}, {}, {}},
        {"listed twice counts once", {}, {"aa:00:00:00:00:03", "AA:00:00:00:00:03"}, {"aa:00:00:00:00:03"}, {}},
        {"all left", {"aa:00:00:00:00:01", "aa:00:00:00:00:02"}, {}, {},
         {"aa:00:00:00:00:01", "aa:00:00:00:00:02"}},
    };
    for (const Case& c : cases) {
        const ClientChanges changes = CompareClients(c.before, c.now);
        EXPECT_EQ(changes.joined, c.joined) << c.what;
        EXPECT_EQ(changes.left, c.left) << c.what;
    }
}

TEST(ClientChanges, AddressesAreTheTablesListedClients) {
    ClientTable table;
    EXPECT_TRUE(ClientAddresses(table).empty());
    table.clients[0].mac = "aa:00:00:00:00:01";
    table.clients[1].mac = "aa:00:00:00:00:02";
    table.clients[2].mac = "aa:00:00:00:00:03";  // past the last: not listed
    table.lastClientIndex = 1;
    EXPECT_EQ(ClientAddresses(table), (std::vector<std::string>{"aa:00:00:00:00:01", "aa:00:00:00:00:02"}));
    table.lastClientIndex = 1000;  // a damaged index stops at the table's end
    EXPECT_EQ(ClientAddresses(table).size(), static_cast<std::size_t>(clientSlots));
}

TEST(ClientChanges, NoticeNamesTheMakerElseTheAddress) {
    const MakerTable makers = MakerTable::FromText("Apple\t8C8590\nOld\tDAA119\n");
    EXPECT_EQ(NoticeDeviceName(makers, "8c:85:90:12:34:56"), "Apple");
    // A private address says nothing of the device: the address itself does.
    EXPECT_EQ(NoticeDeviceName(makers, "da:a1:19:00:00:01"), "DA:A1:19:00:00:01");
    EXPECT_EQ(ClientNoticeText(languageEnglish, true, "Apple", "Cafe"), "Apple joined Cafe");
    EXPECT_EQ(ClientNoticeText(languageEnglish, false, "DA:A1:19:00:00:01", "Cafe"), "DA:A1:19:00:00:01 left Cafe");
    EXPECT_EQ(ClientNoticeText(languagePolish, true, "Apple", "Cafe"), "Urządzenie Apple dołączyło do sieci Cafe");
    // Names are put in once, never read as fields themselves.
    EXPECT_EQ(ClientNoticeText(languageEnglish, true, "{network}", "{device}"), "{network} joined {device}");
}

TEST(ClientChanges, EveryLanguageNamesTheDeviceAndTheNetworkOnce) {
    for (int language = 0; language < languageCount; ++language) {
        for (const bool joined : {true, false}) {
            const std::string text = ClientNoticeText(language, joined, "<D>", "<N>");
            EXPECT_EQ(text.find("<D>"), text.rfind("<D>")) << language;
            EXPECT_NE(text.find("<D>"), std::string::npos) << language << " " << text;
            EXPECT_NE(text.find("<N>"), std::string::npos) << language << " " << text;
            EXPECT_EQ(text.find('{'), std::string::npos) << language << " " << text;
        }
    }
}
