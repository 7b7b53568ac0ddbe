/*
 * Checks letter matching that ignores case, from whole names in several alphabets down to single
 * hex digits. The two item lookups run over the same list and must give the same index, so a saved
 * name still selects its entry when its case differs. The ASCII helpers are held to a narrower
 * rule: bytes outside A to Z and a to z pass through unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/no_case.h"
#include "app/settings_format.h"
#include "network/connection_table.h"

using namespace wavenest;

TEST(NoCase, NamesMatchWithoutRegardToCaseInTheirOwnAlphabet) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"ETHERNET 2", "Ethernet 2", true},
        {"POŁĄCZENIE LOKALNE", "Połączenie lokalne", true},
        {"ŹRÓDŁO ŻÓŁW ŚĆŃĘ", "źródło żółw śćńę", true},
        {"RÉSEAU ÉTENDU ÇÀ ŒÿŸ", "réseau étendu çà œÿÿ", true},
        {"CONEXIUNE ȘI ȚARĂ ÎÂ", "conexiune și țară îâ", true},
        {"KẾT NỐI MẠNG ĐƯỜNG ƠI", "kết nối mạng đường ơi", true},
        {"ΣΎΝΔΕΣΗ ΔΙΚΤΎΟΥ", "σύνδεση δικτύου", true},
        {"ΤΕΛΟΣ", "τελος", true},  // the final sigma
        {"ПОДКЛЮЧЕНИЕ ЁЖ ЇҐ", "подключение ёж їґ", true},
        {"STRAẞE", "straße", true},
        // Letters keep their marks; lengths and stray bytes count.
        {"Połączenie", "Polaczenie", false},
        {"Ł", "L", false},
        {"Ethernet", "Ethernet 2", false},
        {"A\xff", "a\xff", true},
        {"\xff", "\xfe", false},
        {"\xc5", "\xc5\x81", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        // Both argument orders are tried because the comparison must be symmetric, also for names
        // of different length and for stray bytes that are not valid UTF-8.
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsNoCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

TEST(NoCase, ASavedNameFindsItsItemWhateverTheCaseOfItsLetters) {
    const std::vector<std::string> items = {"Best internet connection (Połączenie lokalne)", "Połączenie lokalne",
                                            "Wi-Fi", "Without Internet access(Ad-hoc)"};
    // The whole item must match: item 0 merely contains the name in its parentheses, so the answer
    // is 1, not 0.
    EXPECT_EQ(FindItemNoCase(items, "POŁĄCZENIE LOKALNE"), 1);
    EXPECT_EQ(DecodeSharedChoice("POŁĄCZENIE LOKALNE", items), 1);
    EXPECT_EQ(FindItemNoCase(items, "Polaczenie lokalne"), -1);
}

TEST(NoCase, ToUpperAsciiTouchesOnlyLetters) {
    EXPECT_EQ(ToUpperAscii("8c:85:90:aa:bb:cc"), "8C:85:90:AA:BB:CC");
    // C3 A9 is a two-byte UTF-8 letter; only the z after the dash changes.
    EXPECT_EQ(ToUpperAscii("\xc3\xa9-z"), "\xc3\xa9-Z");
    EXPECT_EQ(ToUpperAscii(""), "");
    EXPECT_EQ(ToLowerAscii("8C-85-90-AA-BB-CC \xc3\x89Z"), "8c-85-90-aa-bb-cc \xc3\x89z");
}

TEST(NoCase, HexDigitsOfEitherCaseAndNothingElse) {
    // '\xc3' is negative where char is signed, so it also covers values below '0'.
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'F', 15}, {'f', 15},
                                          {'g', -1}, {'G', -1}, {':', -1}, {' ', -1}, {'\xc3', -1}};
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(HexDigitValue(c), value) << c;
        EXPECT_EQ(IsHexDigit(c), value >= 0) << c;
    }
}
