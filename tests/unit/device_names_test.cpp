#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hotspot/device_names.h"
#include "language/language_table.h"

using namespace wavenest;

namespace {

const char* const fixture =
    "# a comment line\n"
    "Apple\t8C8590 000393\r\n"
    "Intel\ta4c3f0\n"
    "Broken line without a tab\n"
    "\tAABBCC\n"                 // no name
    "Odd\tXYZ123 12345 0C0B0A\n"  // two bad prefixes, one good
    "Second\t8C8590\n"           // listed twice: the first maker stays
    "Old\tAA0000 02608C\n"        // old assignments with the local bit set
    "Trailing";                  // no tab, no end of line

}  // namespace

TEST(DeviceNames, PrefixAndLocalBitOfWellAndBadlyFormedAddresses) {
    struct Case {
        const char* mac;
        std::optional<std::uint32_t> prefix;
        bool local;
    };
    const Case cases[] = {
        {"8c:85:90:12:34:56", 0x8C8590, false},
        {"8C-85-90-12-34-56", 0x8C8590, false},
        {"da:a1:19:00:00:01", 0xDAA119, true},   // randomised: bit 1 of the first octet
        {"02:00:00:00:00:00", 0x020000, true},
        {"01:00:5e:00:00:01", 0x01005E, false},  // the group bit is not the local bit
        {"8c:85:90-12:34:56", std::nullopt, false},
        {"8c:85:90:12:34", std::nullopt, false},
        {"8c:85:90:12:34:5g", std::nullopt, false},
        {"fe:85:90:12:34:567", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacPrefix(c.mac), c.prefix) << c.mac;
        EXPECT_EQ(IsLocallyAdministered(c.mac), c.local) << c.mac;
    }
}

TEST(DeviceNames, TableFindsMakersInAnyCaseAndSkipsWhatItCannotRead) {
    const MakerTable table = MakerTable::FromText(fixture);
    EXPECT_EQ(table.size(), 6u);  // 8C8590, 000393, A4C3F0, 0C0B0A, AA0000, 02608C
    struct Case {
        const char* mac;
        const char* maker;  // nullptr: none
    };
    const Case cases[] = {
        {"8c:85:90:12:34:56", "Apple"}, {"8C:85:90:AB:CD:EF", "Apple"}, {"00-03-93-00-00-01", "Apple"},
        {"A4:C3:F0:AA:BB:CC", "Intel"}, {"a4:c3:f0:aa:bb:cc", "Intel"}, {"0c:0b:0a:00:00:00", "Odd"},
        {"aa:bb:cc:00:00:00", nullptr}, {"12:34:56:00:00:00", nullptr}, {"not a mac", nullptr},
        // Listed, but a locally administered address is no maker's.
        {"aa:00:00:5e:12:34", nullptr}, {"02:60:8c:4a:10:20", nullptr},
    };
    for (const Case& c : cases) {
        const std::string* found = table.Find(c.mac);
        if (c.maker) {
            ASSERT_NE(found, nullptr) << c.mac;
            EXPECT_EQ(*found, c.maker) << c.mac;
        } else {
            EXPECT_EQ(found, nullptr) << c.mac;
        }
    }
}

TEST(DeviceNames, DeviceTextIsTheMakerElsePrivateAddressElseEmpty) {
    const MakerTable table = MakerTable::FromText(fixture);
    EXPECT_EQ(DeviceText(table, "8c:85:90:12:34:56", languageEnglish), "Apple");
    EXPECT_EQ(DeviceText(table, "da:a1:19:00:00:01", languageEnglish), "Private address");
    EXPECT_EQ(DeviceText(table, "da:a1:19:00:00:01", languagePolish), "Adres prywatny");
    EXPECT_EQ(DeviceText(table, "aa:00:00:5e:12:34", languageEnglish), "Private address");
    EXPECT_EQ(DeviceText(table, "00:11:22:33:44:55", languageEnglish), "");
    EXPECT_EQ(DeviceText(MakerTable{}, "8c:85:90:12:34:56", languageEnglish), "");
}

TEST(DeviceNames, MissingFileIsAnEmptyTable) {
    const auto missing = std::filesystem::temp_directory_path() / "wavenest-no-such-makers.txt";
    std::filesystem::remove(missing);
    EXPECT_EQ(MakerTable::FromFile(missing.string()).size(), 0u);
}

// A name a client sends is shown without anything that breaks the line or
// turns the text around, and cut short.
TEST(DeviceNames, ASentNameIsShownWithoutControlsAndCutShort) {
    const std::pair<std::string, std::string> cases[] = {
        {"Pixel-7", "Pixel-7"},
        {"Łukasz's Phone 📱", "Łukasz's Phone 📱"},
        {"evil\ngoes\tthere\x7f\xc2\x85", "evilgoesthere"},  // C0, DEL and C1 (U+0085)
        // "invoice" spelt backwards behind a right-to-left override, and the other bidi controls.
        {"phone\u202Eexe.txt", "phoneexe.txt"},
        {"\u061C\u200E\u200Fa\u202A\u202B\u202C\u202Db\u2066\u2067\u2068\u2069", "ab"},
        {"line\u2028para\u2029", "linepara"},
        {"  padded\u00A0 ", "padded"},
        {"\xff\xfe bad \xc0\xaf \xed\xa0\x80", "\uFFFD\uFFFD bad \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD"},
        {"\u202E\n ", ""},
    };
    for (const auto& [sent, shown] : cases) EXPECT_EQ(ShowableDeviceName(sent), shown) << sent;

    // Cut on a code point, whatever its width in bytes: 63 kept and the ellipsis.
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "é";
    std::string expected;
    for (int i = 0; i < 63; ++i) expected += "é";
    EXPECT_EQ(ShowableDeviceName(longName), expected + "\u2026");
    const std::string exactly(longestDeviceName, 'x');
    EXPECT_EQ(ShowableDeviceName(exactly), exactly);
}

#ifdef WAVENEST_MAKERS_TABLE
// The table the build made from Debian's registry: the makers the simulated
// machine's clients come from, and the blocks it must leave out.
TEST(DeviceNames, GeneratedTableNamesKnownMakersShortly) {
    const MakerTable table = MakerTable::FromFile(WAVENEST_MAKERS_TABLE);
    EXPECT_GT(table.size(), 20000u);
    const std::pair<const char*, const char*> known[] = {
        {"8c:85:90:12:34:56", "Apple"}, {"a4:c3:f0:aa:bb:cc", "Intel"}, {"00:00:0c:00:00:01", "Cisco Systems"}};
    for (const auto& [mac, maker] : known) {
        const std::string* found = table.Find(mac);
        ASSERT_NE(found, nullptr) << mac;
        EXPECT_EQ(*found, maker) << mac;
    }
    // Old assignments with the local bit set name no randomised address.
    EXPECT_EQ(table.Find("aa:00:00:5e:12:34"), nullptr);
    EXPECT_EQ(table.Find("02:60:8c:4a:10:20"), nullptr);
    // A block the registry hands out again in smaller parts says nothing of the maker.
    EXPECT_EQ(table.Find("00:50:c2:00:00:01"), nullptr);
}
#endif
