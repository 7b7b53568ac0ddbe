#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/mac_address.h"

using namespace wavenest;

TEST(MacAddress, ReadsEitherSeparatorInAnyCaseAndNothingElse) {
    struct Case {
        const char* text;
        const char* upper;  // nullptr: not an address
    };
    const Case cases[] = {
        {"8c:85:90:12:34:5f", "8C:85:90:12:34:5F"},
        {"8C-85-90-12-34-5F", "8C:85:90:12:34:5F"},
        {"8c-85-90-AB-cd-Ef", "8C:85:90:AB:CD:EF"},
        {"00:00:00:00:00:00", "00:00:00:00:00:00"},
        {"8c:85:90-12:34:56", nullptr},  // one separator throughout
        {"8c.85.90.12.34.56", nullptr},
        {"8c:85:90:12:34", nullptr},
        {"8c:85:90:12:34:567", nullptr},
        {"8c:85:90:12:34:5g", nullptr},
        {" 8c:85:90:12:34:5", nullptr},
        {"8c:8:590:12:34:56", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto mac = MacAddress::Parse(c.text);
        ASSERT_EQ(mac.has_value(), c.upper != nullptr) << c.text;
        if (!mac) continue;
        EXPECT_EQ(mac->Upper(), c.upper) << c.text;
        // Every writing reads back as the same value.
        EXPECT_EQ(MacAddress::Parse(mac->Lower()), mac) << c.text;
        EXPECT_EQ(MacAddress::Parse(mac->Hyphenated()), mac) << c.text;
    }
}

TEST(MacAddress, OneValueForEveryWritingOfAnAddress) {
    const auto colons = MacAddress::Parse("da:a1:19:00:00:01");
    const auto hyphens = MacAddress::Parse("DA-A1-19-00-00-01");
    ASSERT_TRUE(colons && hyphens);
    EXPECT_EQ(*colons, *hyphens);
    EXPECT_NE(*colons, *MacAddress::Parse("da:a1:19:00:00:02"));
    EXPECT_EQ(colons->Lower(), "da:a1:19:00:00:01");
    EXPECT_EQ(colons->Hyphenated(), "da-a1-19-00-00-01");
    EXPECT_EQ(colons->Prefix(), 0xDAA119u);
    EXPECT_TRUE(colons->LocallyAdministered());
    EXPECT_EQ(MacAddress({0x8c, 0x85, 0x90, 0x12, 0x34, 0x56}).Lower(), "8c:85:90:12:34:56");
    EXPECT_FALSE(MacAddress({0x01, 0x00, 0x5e, 0, 0, 1}).LocallyAdministered());  // the group bit is another
}

TEST(MacAddress, TextsThatAreNoAddressAreShownAndKeyedAsTheyAre) {
    EXPECT_EQ(ShownMac("8c-85-90-ab-cd-ef"), "8C:85:90:AB:CD:EF");
    EXPECT_EQ(ShownMac("not a mac"), "NOT A MAC");
    EXPECT_EQ(ShownMac(""), "");
    EXPECT_EQ(MacKey("8C-85-90-AB-CD-EF"), "8c:85:90:ab:cd:ef");
    EXPECT_EQ(MacKey("Not A Mac"), "not a mac");
}
