#include "language/html_text.h"
#include "language/language_layout.h"

#include <gtest/gtest.h>

#include "language/language_table.h"

using namespace wavenest;

TEST(LanguageGeometry, VariesByLanguageAsLaidOut) {
    struct Case {
        int language, button5Width;
        ControlRect choice1;
        int choice2X, staticText7X;
    };
    const Case cases[] = {
        {0, 152, {120, 96, 264, 21}, 93, 50},  {1, 152, {120, 96, 264, 21}, 75, 50},
        {2, 170, {120, 96, 264, 21}, 87, 50},  {3, 170, {145, 96, 239, 21}, 70, 50},
        {4, 152, {120, 96, 264, 21}, 95, 114},
    };
    for (const auto& c : cases) {
        const auto g = GeometryForLanguage(c.language);
        ASSERT_TRUE(g) << c.language;
        EXPECT_EQ(g->button5, (ControlRect{120, 235, c.button5Width, 23})) << c.language;
        EXPECT_EQ(g->choice1, c.choice1) << c.language;
        EXPECT_EQ(g->choice2, (ControlRect{c.choice2X, 20, 176, 30})) << c.language;
        EXPECT_EQ(g->staticText7, (ControlRect{c.staticText7X, 24, 32, 16})) << c.language;
        EXPECT_EQ(g->button3, (ControlRect{267, 240, 80, 25}));
        EXPECT_EQ(g->button4, (ControlRect{264, 16, 110, 25}));
    }
    for (int outside : {-1, 5, 1000}) EXPECT_FALSE(GeometryForLanguage(outside)) << outside;
}

TEST(AboutPage, IsHeadThenNoticeThenTail) {
    const std::string plain = AboutPageText(0, false, "9.9", "http://x/");
    EXPECT_EQ(plain, LanguageText(0, 51) + LanguageText(0, 52) + LanguageText(0, 100));
    EXPECT_EQ(AboutPageText(3, false, "", ""), LanguageText(3, 51) + LanguageText(3, 52));

    const std::string withUpdate = AboutPageText(0, true, "3.0", "http://example.test/get");
    EXPECT_EQ(withUpdate, LanguageText(0, 51) + "<br/>" + LanguageText(0, 105) + "3.0" + LanguageText(0, 50) +
                              "<a href=\"http://example.test/get\"> Download</a><br/>" + LanguageText(0, 52) +
                              LanguageText(0, 100));
}

TEST(AboutPage, TextsFromTheUpdateCentreCannotAddMarkup) {
    const std::string page =
        AboutPageText(0, true, "<b>3.0</b>", "http://x/\"><script>alert(1)</script><a href=\"");
    EXPECT_EQ(page.find("<b>3.0"), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;3.0&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page.find("href=\"http://x/&quot;&gt;&lt;script&gt;"), std::string::npos);
}

TEST(HtmlEscape, EscapesTheFiveSpecialCharactersOnly) {
    EXPECT_EQ(HtmlEscape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
    EXPECT_EQ(HtmlEscape("Café ș ą ệ"), "Café ș ą ệ");
    EXPECT_EQ(HtmlEscape(""), "");
}
