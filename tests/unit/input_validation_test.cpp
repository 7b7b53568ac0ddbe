#include <gtest/gtest.h>

#include <string>

#include "hotspot/input_validation.h"
#include "language/language_table.h"

using namespace wavenest;

namespace {

struct Case {
    std::string text;
    int row;
};

}  // namespace

TEST(InputValidation, Utf16LengthCountsWhatTheControlHolds) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("Ă"), 1u);          // two bytes, one unit
    EXPECT_EQ(Utf16Length("ệ"), 1u);          // three bytes, one unit
    EXPECT_EQ(Utf16Length("\xF0\x9F\x93\xB6"), 2u);  // beyond U+FFFF: a surrogate pair
    EXPECT_EQ(Utf16Length("\xC3"), 1u);       // truncated sequence
    EXPECT_EQ(Utf16Length("\xFF\x80z"), 3u);  // stray bytes count one each
}

TEST(InputValidation, NetworkName) {
    const std::string emoji = "\xF0\x9F\x93\xB6";
    std::string sixteenEmoji;
    for (int i = 0; i < 16; ++i) sixteenEmoji += emoji;
    const Case cases[] = {
        {"", rowSsidEmpty},
        {"a", 0},
        {std::string(30, 'a'), 0},
        {std::string(31, 'a'), rowSsidTooLong},
        {std::string(30, 'a') + " ", rowSsidTooLong},  // length is judged first
        {"my net", rowSsidForbiddenCharacter},
        {" ", rowSsidForbiddenCharacter},
        {"Home-net_2.4", 0},
        {"AB:CD", 0},  // the colon is allowed
        {"café", rowSsidForbiddenCharacter},
        {std::string(29, 'a') + "é", rowSsidForbiddenCharacter},  // 30 units, not 31 bytes
        {std::string(29, 'a') + "é" + "b", rowSsidTooLong},
        {sixteenEmoji, rowSsidTooLong},  // 32 units
        {"net,1", rowSsidForbiddenCharacter},
        {"net/1", rowSsidForbiddenCharacter},
        {std::string("net\0", 4), rowSsidForbiddenCharacter},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckSsid(c.text), c.row) << "[" << c.text << "]";
}

TEST(InputValidation, Password) {
    const Case cases[] = {
        {"", rowPasswordTooShort},
        {"1234567", rowPasswordTooShort},
        {"123 567", rowPasswordTooShort},  // length is judged first
        {"12345678", 0},
        {std::string(30, 'x'), 0},
        {std::string(31, 'x'), rowPasswordTooLong},
        {std::string(30, 'x') + "<", rowPasswordTooLong},
        {"pass,word", 0},  // the comma is allowed
        {"A-z0*+~!?,.;:|=_)(&@$", 0},
        {"pässword", rowPasswordForbiddenCharacter},
        {"\xF0\x9F\x93\xB6\xF0\x9F\x93\xB6\xF0\x9F\x93\xB6\xF0\x9F\x93\xB6", rowPasswordForbiddenCharacter},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckPassword(c.text), c.row) << "[" << c.text << "]";

    // Every printable ASCII character outside the set is refused on its own.
    for (char c = ' '; c <= '~'; ++c) {
        const bool allowed = PasswordCharacters.find(c) != std::string_view::npos;
        EXPECT_EQ(CheckPassword(std::string("abcdefg") + c), allowed ? 0 : rowPasswordForbiddenCharacter)
            << "[" << c << "]";
    }
    for (char c : std::string(" \"'#%^/\\<>[]{}`"))
        EXPECT_EQ(PasswordCharacters.find(c), std::string_view::npos) << c;
}

TEST(InputValidation, NetworkNameRefusesEverySymbolButFour) {
    for (char c = ' '; c <= '~'; ++c) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        const bool allowed = alnum || c == '_' || c == '-' || c == '.' || c == ':';
        EXPECT_EQ(CheckSsid(std::string("net") + c), allowed ? 0 : rowSsidForbiddenCharacter) << "[" << c << "]";
    }
}

TEST(InputValidation, MessagesComeFromTheCurrentLanguage) {
    const int saved = currentLanguage;
    currentLanguage = languageEnglish;
    EXPECT_EQ(CheckMessage(CheckPassword("short")), "Password must have at least 8 characters");
    EXPECT_EQ(CheckMessage(CheckSsid("ok")), "");
    currentLanguage = languagePolish;
    EXPECT_EQ(CheckMessage(CheckSsid("")), LanguageText(languagePolish, rowSsidEmpty));
    currentLanguage = saved;
}

TEST(InputValidation, StartSequenceShowsTheFirstFailure) {
    const std::string name = "Home", password = "password1", longName(31, 'n');
    struct Sequence {
        std::string ssid, password;
        int selection;
        int shownRow;
    };
    const Sequence cases[] = {
        {"", "12345", -1, rowSsidEmpty},             // only the name's message
        {longName, "12345", 0, rowSsidTooLong},
        {name, "12345", -1, rowPasswordTooShort},     // password before selection
        {name, "pass<word", -1, rowPasswordForbiddenCharacter},
        {name, password, -1, rowNoConnectionChosen},
        {name, password, 0, 0},
        {name, password, 3, 0},
    };
    for (const Sequence& s : cases) {
        const StartValidation v = ValidateStartInputs(s.ssid, s.password, s.selection);
        if (s.shownRow == 0) {
            EXPECT_TRUE(v.passed) << s.ssid << "/" << s.password << "/" << s.selection;
            EXPECT_EQ(v.shownRow, rowValidating);
            EXPECT_EQ(v.shownKind, StatusKind::progress);
            EXPECT_EQ(v.statusRow, rowValidating);
            EXPECT_EQ(v.statusKind, StatusKind::progress);
        } else {
            EXPECT_FALSE(v.passed) << s.ssid << "/" << s.password << "/" << s.selection;
            EXPECT_EQ(v.shownRow, s.shownRow) << s.ssid << "/" << s.password << "/" << s.selection;
            EXPECT_EQ(v.shownKind, StatusKind::error);
            // A change of language redraws the selection message in red, but the
            // "Validating" line in black after a failed name or password check.
            const bool selection = s.shownRow == rowNoConnectionChosen;
            EXPECT_EQ(v.statusRow, selection ? s.shownRow : rowValidating);
            EXPECT_EQ(v.statusKind, selection ? StatusKind::error : StatusKind::progress);
        }
    }
}
