/*
 * Checks the one-line text form of the settings in both directions, and the field that stores the
 * chosen shared connection. BuildSettingsLine writes nine fields, each followed by the separator
 * $$#, and ParseSettingsText reads them back by position. A field that was not read stays unset,
 * which lets the tests tell a missing field from one holding 0 or false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings_format.h"

using namespace wavenest;

namespace {

// Neighbouring fields mostly differ, so a shift by one position would show; tests change single
// fields from here.
SavedSettings Example() {
    SavedSettings s;
    s.networkName = "Cafe";
    s.password = "AQYKWPOZla2EDfWJpSlIqV/Ik+l=";
    s.sharedConnection = "_auto*";
    s.remember = 1;
    s.startWithProgram = 0;
    s.language = 3;
    s.updateCheck = 1;
    s.keepActive = 1;
    s.autoRefresh = 1;
    return s;
}

}  // namespace

TEST(SettingsFormat, LineIsNineFieldsEachWithItsSeparator) {
    EXPECT_EQ(BuildSettingsLine(Example()), "Cafe$$#AQYKWPOZla2EDfWJpSlIqV/Ik+l=$$#_auto*$$#1$$#0$$#3$$#1$$#1$$#1$$#");

    // The fields not set here must come out as empty text or 0, with their separators still in
    // place.
    SavedSettings forgotten;  // exit with "remember" cleared
    forgotten.sharedConnection = "_auto*";
    forgotten.updateCheck = forgotten.keepActive = forgotten.autoRefresh = 1;
    EXPECT_EQ(BuildSettingsLine(forgotten), "$$#$$#_auto*$$#0$$#0$$#0$$#1$$#1$$#1$$#");
}

TEST(SettingsFormat, SavedThenLoadedGivesTheSameValues) {
    const LoadedSettings l = ParseSettingsText(BuildSettingsLine(Example()));
    EXPECT_EQ(l.networkName, "Cafe");
    EXPECT_EQ(l.password, "AQYKWPOZla2EDfWJpSlIqV/Ik+l=");
    EXPECT_EQ(l.sharedConnection, "_auto*");
    // Comparing with true or false also requires that the field was read; an unset one equals
    // neither.
    EXPECT_EQ(l.remember, true);
    EXPECT_EQ(l.startWithProgram, false);
    EXPECT_EQ(l.language, 3);
    EXPECT_EQ(l.updateCheck, true);
    EXPECT_EQ(l.keepActive, true);
    EXPECT_EQ(l.autoRefresh, true);
}

TEST(SettingsFormat, DamagedFilesLoadWhatIsComplete) {
    // Four separators: name, password, choice and "remember"; the rest untouched.
    LoadedSettings l = ParseSettingsText("Cafe$$#pw$$#Ethernet$$#1$$#");
    // The line ends after field four, so the later fields must be unset rather than false or 0.
    EXPECT_EQ(l.sharedConnection, "Ethernet");
    EXPECT_EQ(l.remember, true);
    EXPECT_FALSE(l.startWithProgram);
    EXPECT_FALSE(l.language);
    EXPECT_FALSE(l.autoRefresh);

    // The last field without its separator is lost.
    l = ParseSettingsText("Cafe$$#pw$$#_none*$$#1$$#1$$#2$$#1$$#1$$#1");
    // The eighth field is complete; the ninth has its "1" but no separator, so it may have been
    // cut short and is not taken.
    EXPECT_EQ(l.keepActive, true);
    EXPECT_FALSE(l.autoRefresh);

    // Only the first line counts, whatever its line end.
    for (const char* text : {"A$$#\nB$$#pw$$#", "A$$#\r\nB$$#pw$$#", "A$$#\rB$$#pw$$#"}) {
        // The second line would supply a password if parsing ran past the line end.
        l = ParseSettingsText(text);
        EXPECT_EQ(l.networkName, "A") << text;
        EXPECT_FALSE(l.password) << text;
    }

    // Box fields other than "1" clear; fields beyond the ninth are ignored.
    l = ParseSettingsText("a$$#b$$#c$$#yes$$# 1$$#0$$#1 $$#0$$#1$$#extra$$#");
    // The comparison with "1" is exact: "yes", " 1" and "1 " all clear the box, yet count as read.
    EXPECT_EQ(l.remember, false);
    EXPECT_EQ(l.startWithProgram, false);
    EXPECT_EQ(l.updateCheck, false);
    EXPECT_EQ(l.autoRefresh, true);

    l = ParseSettingsText("");
    EXPECT_FALSE(l.networkName);
    l = ParseSettingsText("no separator at all");
    EXPECT_FALSE(l.networkName);
}

TEST(SettingsFormat, LanguageFieldIsAlwaysAValidLanguage) {
    struct Case { const char* field; int language; };
    // Leading blanks and trailing text are tolerated, as in " 3" and "2abc". No number, one
    // outside 0 to 4, or one too large for an int gives language 0.
    const Case cases[] = {{"0", 0}, {"4", 4}, {"2abc", 2}, {" 3", 3}, {"", 0}, {"x", 0},
                          {"5", 0}, {"-1", 0}, {"99999999999999", 0}};
    for (const auto& c : cases) {
        const LoadedSettings l = ParseSettingsText(std::string("n$$#p$$#c$$#1$$#0$$#") + c.field + "$$#");
        EXPECT_EQ(l.language, c.language) << c.field;
    }
}

TEST(SettingsFormat, FieldsThatWouldBreakTheLineAreNotWritten) {
    SavedSettings s = Example();
    s.sharedConnection = "Odd$$#Name";
    s.networkName = "a\nb";
    const std::string line = BuildSettingsLine(s);
    // The name with a line break becomes empty, and the choice holding a separator falls back to
    // "_auto*". Both keep their place in the line, so the fields after them are still found.
    EXPECT_EQ(line, "$$#AQYKWPOZla2EDfWJpSlIqV/Ik+l=$$#_auto*$$#1$$#0$$#3$$#1$$#1$$#1$$#");
    const LoadedSettings l = ParseSettingsText(line);
    EXPECT_EQ(l.language, 3);  // later fields are not shifted
    EXPECT_EQ(l.autoRefresh, true);

    s = Example();
    s.sharedConnection = "Cost $$ #1 $#";  // dollar signs alone are harmless
    EXPECT_EQ(ParseSettingsText(BuildSettingsLine(s)).sharedConnection, "Cost $$ #1 $#");
    // The line then holds "Ends in $$$#". The first $$# starts at the second dollar sign, so the
    // first one stays with the name.
    s.sharedConnection = "Ends in $";
    EXPECT_EQ(ParseSettingsText(BuildSettingsLine(s)).sharedConnection, "Ends in $");
}

TEST(SettingsFormat, SharedChoiceEncodingFollowsTheItemLayout) {
    const std::vector<std::string> four = {"Best internet connection (B)", "A", "B", "Without Internet access(Ad-hoc)"};
    const std::vector<std::string> two = {"Ethernet", "Without Internet access(Ad-hoc)"};
    const std::vector<std::string> one = {"Without Internet access(Ad-hoc)"};
    struct Enc { const std::vector<std::string>* items; int selected; const char* field; };
    // With four items the first is the automatic choice and the last means no sharing, so both get
    // marker texts that do not depend on the displayed wording. With two items there is no
    // automatic entry, and index 0 is stored by name. No selection gives an empty field.
    const Enc encodings[] = {
        {&four, 0, "_auto*"}, {&four, 1, "A"}, {&four, 3, "_none*"}, {&four, -1, ""},
        {&two, 0, "Ethernet"}, {&two, 1, "_none*"}, {&one, 0, "_none*"},
    };
    for (const auto& e : encodings)
        EXPECT_EQ(EncodeSharedChoice(*e.items, e.selected), e.field) << e.items->size() << "/" << e.selected;

    struct Dec { const std::vector<std::string>* items; const char* field; int selected; };
    // Names match without regard to case, so "b" finds item 2. An empty field or a name no longer
    // in the list falls back to the first item.
    const Dec decodings[] = {
        {&four, "_none*", 3}, {&four, "_auto*", 0}, {&four, "b", 2}, {&four, "Gone", 0}, {&four, "", 0},
        {&two, "_auto*", 0}, {&two, "ETHERNET", 0}, {&one, "_none*", 0},
    };
    for (const auto& d : decodings)
        EXPECT_EQ(DecodeSharedChoice(d.field, *d.items), d.selected) << d.items->size() << "/" << d.field;
    // An empty list has no item to fall back on, hence -1.
    EXPECT_EQ(DecodeSharedChoice("_none*", {}), -1);
}
