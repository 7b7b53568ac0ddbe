#pragma once
// Text from outside the program (an update's version and address, build
// settings) placed in the About page must show as text, never as markup.
#include <string>

namespace wavenest {

// Escapes & < > " ' so the text is inert in element text and in attributes.
std::string HtmlEscape(const std::string& text);

}  // namespace wavenest
