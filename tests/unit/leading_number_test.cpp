#include <gtest/gtest.h>

#include <climits>

#include "app/leading_number.h"

TEST(LeadingNumber, ReadsLikeAtoiAndClampsOverflow) {
    struct Case { const char* text; int value; };
    const Case cases[] = {
        {"2", 2}, {"  42abc", 42}, {"-1", -1}, {"+7", 7}, {"", 0}, {"abc", 0}, {"- 3", 0},
        {"\t\r12", 12}, {"3\r", 3}, {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(wavenest::LeadingNumber(c.text), c.value) << c.text;
}
