#include "language/html_text.h"
#include "language/language_layout.h"

#include "language/language_table.h"
#include "language/text_rows.h"

namespace wavenest {

std::optional<LanguageGeometry> GeometryForLanguage(int language) {
    struct Varying {
        int button5Width;
        ControlRect choice1;
        int choice2X;
        int staticText7X;
    };
    static const Varying byLanguage[5] = {
        {152, {120, 96, 264, 21}, 93, 50},   // English
        {152, {120, 96, 264, 21}, 75, 50},   // Romanian
        {170, {120, 96, 264, 21}, 87, 50},   // French
        {170, {145, 96, 239, 21}, 70, 50},   // Polish
        {152, {120, 96, 264, 21}, 95, 114},  // Vietnamese
    };
    if (language < 0 || language > 4) return std::nullopt;
    const Varying& v = byLanguage[language];
    LanguageGeometry g{};
    g.button1 = {10, 200, 100, 25};
    g.button2 = {110, 200, 100, 25};
    g.button3 = {267, 240, 80, 25};
    g.button4 = {264, 16, 110, 25};
    g.button5 = {120, 235, v.button5Width, 23};
    g.choice1 = v.choice1;
    g.choice2 = {v.choice2X, 20, 176, 30};
    g.staticText7 = {v.staticText7X, 24, 32, 16};
    return g;
}

std::string AboutPageText(int language, bool updateAvailable, const std::string& newVersion,
                          const std::string& downloadUrl) {
    std::string page = LanguageText(language, rowAboutHead);
    if (updateAvailable) {
        page += "<br/>";
        page += LanguageText(language, rowVersionWord);
        page += HtmlEscape(newVersion);
        page += LanguageText(language, rowIsAvailable);
        page += "<a href=\"";
        page += HtmlEscape(downloadUrl);
        page += "\"> ";
        page += "Download";
        page += "</a><br/>";
    }
    page += LanguageText(language, rowAboutFontEnd);
    page += LanguageText(language, rowAboutTail);
    return page;
}

}  // namespace wavenest
