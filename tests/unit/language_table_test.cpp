#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "app/constants.h"
#include "language/language_table.h"
#include "language/text_rows.h"

using namespace wavenest;

namespace {

// Rows whose wording is fixed in all five languages.
const std::array<std::pair<int, std::array<const char*, languageCount>>, 13> fixedRows = {{
    {1, {"Configuration", "Configurare", "Configuration", "Konfiguracja", "Cấu hình"}},
    {2, {"Connected clients", "Clienți conectați", "Clients connectés", "Podłączeni klienci",
         "Thiết bị đã kết nối"}},
    {3, {"Settings", "Setări", "Paramètres", "Ustawienia", "Cài đặt"}},
    {4, {"About", "Despre", "A propos de", "O programie", "Thông tin"}},
    {14, {"Start Wi-Fi", "Pornire Hotspot", "Démarrer Wi-Fi", "Uruchom Wi-Fi", "Phát Wifi"}},
    {15, {"Stop Wi-Fi", "Oprire Hotspot", "Arrêter Wi-Fi", "Zatrzymaj Wi-Fi", "Dừng phát Wifi "}},
    {36, {"English", "Engleză", "Anglais", "Angielski", "Tiếng Anh"}},
    {37, {"Romanian", "Română", "Roumain", "Rumuński", "Tiếng Rumani"}},
    {38, {"French", "Franceză", "Français", "Francuski", "Tiếng Pháp"}},
    {39, {"Polish", "Poloneză", "Polonais", "Polski", "Tiếng Ba Lan"}},
    {40, {"Vietnamese", "Vietnameză", "Vietnamien", "Wietnamski", "Tiếng Việt"}},
    {73, {" is active", " este activ", " est actif", " jest aktywny", " đang hoạt động"}},
    {106, {"* There is no activated Hotspot ", "* Nu există niciun Hotspot activat ",
           "* Il n'y a pas Hotspot activé ", "* Hotspot nie został aktywowany ",
           "* Không có điểm truy cập nào hoạt động "}},
}};

const std::set<int> emptyRows = {5, 6, 29, 30, 118, 119};
// Assembled from build settings rather than translated.
const std::set<int> builtRows = {51, 100, 112};

std::string LeadingSpaces(const std::string& s) {
    return s.substr(0, s.find_first_not_of(' ') == std::string::npos ? s.size()
                                                                     : s.find_first_not_of(' '));
}
std::string TrailingSpaces(const std::string& s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? s : s.substr(last + 1);
}
int LineBreaks(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

}  // namespace

TEST(LanguageTable, FixedRowsAreWordedExactly) {
    for (const auto& [row, texts] : fixedRows)
        for (int language = 0; language < languageCount; ++language)
            EXPECT_EQ(LanguageText(language, row), texts[language]) << language << "/" << row;
}

TEST(LanguageTable, EmptyRowsStayEmpty) {
    for (int language = 0; language < languageCount; ++language) {
        for (int row : emptyRows) EXPECT_EQ(LanguageText(language, row), "") << language << "/" << row;
        if (language > 0) {
            EXPECT_EQ(LanguageText(language, 100), "") << language;
        }
    }
}

TEST(LanguageTable, EveryOtherRowIsFilledAndTranslated) {
    // Words that are the same in the target language.
    const std::set<std::pair<int, int>> sameAsEnglish = {
        {languageFrench, 1}, {languageFrench, 89}, {languageFrench, 107},
        {languageRomanian, 80}, {languageVietnamese, 80}, {languagePolish, 80}, {languageFrench, rowBandAuto}};
    // Units and the names of standards, the same in every language.
    const std::set<int> sameEverywhere = {rowBandFive, rowBandSix, rowSecurityWpa2, rowSecurityWpa3Transition,
                                          rowSecurityWpa3};
    for (int language = 1; language < languageCount; ++language) {
        for (int row = 0; row < languageRowCount; ++row) {
            if (emptyRows.count(row) || builtRows.count(row)) continue;
            const std::string& text = LanguageText(language, row);
            EXPECT_FALSE(text.empty()) << language << "/" << row;
            if (row == 52) continue;  // markup only
            if (sameAsEnglish.count({language, row}) || sameEverywhere.count(row)) continue;
            EXPECT_NE(text, LanguageText(0, row)) << "untranslated " << language << "/" << row;
        }
    }
}

TEST(LanguageTable, SpacesAndLineBreaksMatchEnglish) {
    for (int language = 1; language < languageCount; ++language) {
        for (int row = 0; row < languageRowCount; ++row) {
            if (builtRows.count(row)) continue;
            const std::string& english = LanguageText(0, row);
            const std::string& text = LanguageText(language, row);
            EXPECT_EQ(LeadingSpaces(text), LeadingSpaces(english)) << language << "/" << row;
            if (!(language == languageVietnamese && row == 15)) {  // fixed wording ends in a space
                EXPECT_EQ(TrailingSpaces(text), TrailingSpaces(english)) << language << "/" << row;
            }
            EXPECT_EQ(LineBreaks(text), LineBreaks(english)) << language << "/" << row;
        }
    }
}

TEST(LanguageTable, Row16RepeatsRow46) {
    for (int language = 0; language < languageCount; ++language)
        EXPECT_EQ(LanguageText(language, 16), LanguageText(language, 46)) << language;
}

TEST(LanguageTable, AboutHeadHoldsVersionAndItsOwnProductPage) {
    for (int language = 0; language < languageCount; ++language) {
        const std::string& head = LanguageText(language, 51);
        const std::string& page = LanguageText(language, 112);
        const std::string path = language == languageRomanian ? "/ro/wavenest/" : "/wavenest/";
        EXPECT_TRUE(page.ends_with(path)) << page;
        EXPECT_TRUE(page.starts_with("http")) << page;
        EXPECT_TRUE(head.starts_with("<html><head><title>")) << language;
        EXPECT_NE(head.find(std::string(programVersion) + "<br/>"), std::string::npos) << language;
        EXPECT_NE(head.find("href=\"" + page + "\""), std::string::npos) << language;
        EXPECT_NE(head.find(" [at] "), std::string::npos) << language;
        EXPECT_EQ(head.find('@'), std::string::npos) << language;
        // The head leaves its font open for row 52 to close.
        EXPECT_TRUE(head.ends_with("<br/>")) << language;
    }
    EXPECT_NE(LanguageText(languageFrench, 51).find("<title>À propos</title>"), std::string::npos);
}

TEST(LanguageTable, EnglishDescriptionNamesTheProgramAndLinksItsPage) {
    const std::string& description = LanguageText(0, 100);
    EXPECT_TRUE(description.starts_with("<font size=\"4\"><u>Description</u>:</font><br/><br/>"
                                        "<font size=\"3\" color=\"red\">&nbsp;Wavenest Router "));
    EXPECT_NE(description.find("</font><br/><br/><a href=\"" + LanguageText(0, 112) + "\">Read more</a>"),
              std::string::npos);
    EXPECT_TRUE(description.ends_with("</body></html>"));
}

TEST(LanguageTable, OutOfRangeIndexesAreSafe) {
    for (int bad : {-1, 5, 1000, -2147483647 - 1})
        EXPECT_EQ(&LanguageText(bad, 0), &LanguageText(0, 0)) << bad;
    EXPECT_EQ(LanguageText(0, -1), "");
    EXPECT_EQ(LanguageText(2, languageRowCount), "");
    EXPECT_EQ(ClampLanguage(4), 4);
    EXPECT_EQ(ClampLanguage(5), 0);
    EXPECT_EQ(ClampLanguage(-1), 0);

    const int saved = currentLanguage;
    currentLanguage = 3;
    EXPECT_EQ(Text(8), "Hasło");
    currentLanguage = 7;
    EXPECT_EQ(Text(0), "Wavenest Router");
    currentLanguage = saved;
}
