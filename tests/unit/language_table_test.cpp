#include <gtest/gtest.h>

#include <string>

#include "app/constants.h"
#include "ui/language_table.h"

using namespace wavenest;

TEST(LanguageTable, EmptyRowsStayEmpty) {
    for (int language = 0; language < languageCount; ++language) {
        for (int row : {5, 6, 29, 30, 117, 118, 119})
            EXPECT_EQ(LanguageText(language, row), "") << language << "/" << row;
        if (language > 0) {
            EXPECT_EQ(LanguageText(language, 100), "") << language;
        }
    }
    EXPECT_NE(LanguageText(0, 100), "");
}

TEST(LanguageTable, AboutHeadHoldsVersionAndItsOwnProductPage) {
    for (int language = 0; language < languageCount; ++language) {
        const std::string& head = LanguageText(language, 51);
        const std::string& page = LanguageText(language, 112);
        EXPECT_NE(head.find(programVersion), std::string::npos) << language;
        EXPECT_NE(head.find("href=\"" + page + "\""), std::string::npos) << language;
        EXPECT_TRUE(head.starts_with("<html><head><title>")) << language;
        const std::string path = language == languageRomanian ? "/ro/wavenest/" : "/wavenest/";
        EXPECT_TRUE(page.ends_with(path)) << page;
    }
}

TEST(LanguageTable, OutOfRangeIndexesAreSafe) {
    for (int bad : {-1, 5, 1000, -2147483647 - 1})
        EXPECT_EQ(&LanguageText(bad, 0), &LanguageText(0, 0)) << bad;
    EXPECT_EQ(LanguageText(0, -1), "");
    EXPECT_EQ(LanguageText(0, languageRowCount), "");
    EXPECT_EQ(ClampLanguage(4), 4);
    EXPECT_EQ(ClampLanguage(5), 0);

    const int saved = currentLanguage;
    currentLanguage = 7;
    EXPECT_EQ(Text(0), "Wavenest Router");
    currentLanguage = saved;
}
