#pragma once
// What the language switch needs besides the texts: the geometry of the
// controls whose size depends on the language, and the About page's text.
// Toolkit-free.
#include <optional>
#include <string>

namespace wavenest {

struct ControlRect {
    int x, y, width, height;
    bool operator==(const ControlRect&) const = default;
};

struct LanguageGeometry {
    ControlRect button1, button2, button3, button4, button5;
    ControlRect choice1, choice2, staticText7;
};

// The geometry for languages 0 to 4; nothing for any other index (the caller
// then leaves the controls where they are).
std::optional<LanguageGeometry> GeometryForLanguage(int language);

// The About page: its head, the update notice when an update is available,
// the font's end and its tail, all of `language`. The version and the address come from
// the update centre, so they are escaped.
std::string AboutPageText(int language, bool updateAvailable, const std::string& newVersion,
                          const std::string& downloadUrl);

}  // namespace wavenest
