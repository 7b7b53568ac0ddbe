#include <gtest/gtest.h>

#include "engine/line_search.h"

using wavenest::LineContains;
using wavenest::LineContainsBoth;

TEST(LineSearch, OnlyLinesEndedByAFeedAreExamined) {
    struct Case {
        const char* text;
        const char* needle;
        bool found;
    };
    const Case cases[] = {
        {"xx\nabc\n", "bc", true},
        {"abc", "bc", false},
        {"abc", "", false},
        {"xx\nabc", "bc", false},
        {"", "", false},
        {"\n", "", true},
        {"The group or resource is not in the correct state\n", "not in the correct state", true},
    };
    for (const auto& c : cases) EXPECT_EQ(LineContains(c.text, c.needle), c.found) << c.text << " / " << c.needle;
}

TEST(LineSearch, BothNeedlesMustStandOnTheSameLine) {
    EXPECT_TRUE(LineContainsBoth("    Hosted network supported  : Yes\n", "Hosted network supported", "Yes"));
    EXPECT_FALSE(LineContainsBoth("    Hosted network supported  : No\nYes\n", "Hosted network supported", "Yes"));
    EXPECT_FALSE(LineContainsBoth("    Hosted network supported  : Yes", "Hosted network supported", "Yes"));
}
