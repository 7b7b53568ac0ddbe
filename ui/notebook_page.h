#pragma once
// What the main window's notebook pages share: the small type of their notes
// and of the hotspot label.
#include <wx/font.h>

inline wxFont SmallFont(wxFontStyle style) {
    return wxFont(8, wxFONTFAMILY_DEFAULT, style, wxFONTWEIGHT_NORMAL, false, wxEmptyString, wxFONTENCODING_DEFAULT);
}
