#pragma once
// Every text the window shows, in five languages, looked up by row number.
// Texts are UTF-8; the toolkit glue converts them where they reach a control.
#include <string>

namespace wavenest {

inline constexpr int languageCount = 5, languageRowCount = 167;

// Language indexes: 0 English, 1 Romanian, 2 French, 3 Polish, 4 Vietnamese.
inline constexpr int languageEnglish = 0, languageRomanian = 1, languageFrench = 2,
                     languagePolish = 3, languageVietnamese = 4;

// The language in use. Any value may be stored here (it comes from the settings
// file); lookups go through ClampLanguage, so a stray value reads as English.
extern int currentLanguage;

// 0..4 as given; anything else is English (0).
int ClampLanguage(int language);

// Builds the table, including the rows assembled from build settings (the About
// page head, the English description and the product page address). Idempotent;
// lookups build it on first use anyway.
void FillLanguageTable();

// Row `row` of `language`. A language outside 0..4 reads as English; a row outside
// 0..166 is an empty text.
const std::string& LanguageText(int language, int row);

// Row `row` in the current language.
const std::string& Text(int row);

}  // namespace wavenest
