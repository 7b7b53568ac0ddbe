#include <gtest/gtest.h>

#include "engine/line_search.h"

using wavenest::LineContains;
using wavenest::LineContainsBoth;

TEST(LineSearch, OnlyLinesEndedByALineFeedAreExamined) {
    struct Case { const char* text; const char* needle; bool found; };
    const Case cases[] = {
        {"xx\nabc\n", "bc", true},
        {"abc", "bc", false},            // no line feed at all
        {"xx\nabc", "bc", false},        // last line unterminated
        {"", "", false},
        {"\n", "", true},
        {"a\nb\n", "a\nb", false},       // never across lines
    };
    for (const auto& c : cases) EXPECT_EQ(LineContains(c.text, c.needle), c.found) << c.text << "|" << c.needle;
}

TEST(LineSearch, BothNeedlesMustStandOnOneLine) {
    EXPECT_TRUE(LineContainsBoth("    Hosted network supported  : Yes\n", "Hosted network supported", "Yes"));
    EXPECT_FALSE(LineContainsBoth("    Hosted network supported  : No\n    FIPS : Yes\n",
                                  "Hosted network supported", "Yes"));
    EXPECT_FALSE(LineContainsBoth("    Hosted network supported  : Yes", "Hosted network supported", "Yes"));
}
