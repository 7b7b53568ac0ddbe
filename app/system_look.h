#pragma once
// The few places where the window's look depends on the platform.
#include <wx/font.h>

class wxTextCtrl;

namespace wavenest {

// The font every control inherits from the frame. The layout is fixed in
// pixels, so on desktops whose default font is larger than the Windows dialog
// font the window uses a compact font with which every label of every language
// fits its box.
wxFont WindowFont();

// Switches a password field between masked (shown == false, the black circle
// U+25CF) and plain, in place. Returns false where the platform fixes the mask
// when the field is created; the caller then re-creates the field.
bool SetPasswordMask(wxTextCtrl* field, bool shown);

}  // namespace wavenest
