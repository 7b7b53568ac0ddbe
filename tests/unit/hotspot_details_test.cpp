#include <gtest/gtest.h>

#include "hotspot/hotspot_details.h"
#include "language/language_table.h"

using namespace wavenest;

TEST(HotspotDetails, TitleNamesTheHotspotInEachLanguagesOrder) {
    EXPECT_EQ(DetailsTitle(languageEnglish, "Cafe"), "Cafe details");
    EXPECT_EQ(DetailsTitle(languageRomanian, "Cafe"), "Detalii Cafe");
    EXPECT_EQ(DetailsTitle(languageFrench, "Cafe"), "Détails Cafe");
    EXPECT_EQ(DetailsTitle(languagePolish, "Cafe"), LanguageText(languagePolish, 114) + " Cafe");
    EXPECT_EQ(DetailsTitle(42, "Cafe"), "Cafe details");  // a stray language reads as English
}

TEST(HotspotDetails, RowsCopyTheStatusInTheirFixedOrder) {
    HotspotStatus s;
    s.ssid = "Cafe";
    s.maxClients = "100";
    s.authentication = "WPA2-Personal";
    s.cipher = "CCMP";
    s.bssid = "0a:1b:2c:3d:4e:5f";
    s.channel = "11";
    s.userSecurityKey = "a&b|c(d)e";
    const auto rows = DetailsRows(s, "192.168.137.1", "192.168.137.2", "Ethernet");
    const std::array<DetailsRow, detailsRowCount> expected = {{
        {76, "Cafe"},
        {77, "100"},
        {78, "WPA2-Personal"},
        {79, "CCMP"},
        {80, "0A:1B:2C:3D:4E:5F"},
        {111, "192.168.137.1 / 192.168.137.2"},
        {81, "11"},
        {86, "Ethernet"},
        {82, "a&b|c(d)e"},
    }};
    for (int i = 0; i < detailsRowCount; ++i) {
        EXPECT_EQ(rows[i].labelRow, expected[i].labelRow) << i;
        EXPECT_EQ(rows[i].value, expected[i].value) << i;
    }

    // Nothing parsed yet and nothing shared.
    const auto bare = DetailsRows(HotspotStatus{}, "[*.*.*.*]", "[*.*.*.*]", "");
    EXPECT_EQ(bare[0].value, "");
    EXPECT_EQ(bare[5].value, "[*.*.*.*] / [*.*.*.*]");
    EXPECT_EQ(bare[7].value, "-");
}
