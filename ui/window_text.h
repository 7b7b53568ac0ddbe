#pragma once
// Rows of the language table as the toolkit's text.
#include <wx/string.h>

#include "language/language_table.h"

// Row `row` of the current language.
inline wxString RowText(int row) {
    return wxString::FromUTF8(wavenest::Text(row));
}
