#pragma once
// What the main window's notebook pages share: the small type of their notes
// and of the hotspot label, and sizes at the main window's DPI.
#include <wx/font.h>
#include <wx/toplevel.h>
#include <wx/window.h>

inline wxFont SmallFont(wxFontStyle style) {
    return wxFont(8, wxFONTFAMILY_DEFAULT, style, wxFONTWEIGHT_NORMAL, false, wxEmptyString, wxFONTENCODING_DEFAULT);
}

// A length or size given in 96-DPI units, at the DPI of the window `page` is in.
inline int FrameDip(const wxWindow* page, int dip) {
    return wxWindow::FromDIP(dip, wxGetTopLevelParent(const_cast<wxWindow*>(page)));
}
inline wxSize FrameDip(const wxWindow* page, const wxSize& dip) {
    return wxWindow::FromDIP(dip, wxGetTopLevelParent(const_cast<wxWindow*>(page)));
}
