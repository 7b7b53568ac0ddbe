#pragma once
// The few places where the window's look depends on the platform.
#include <wx/font.h>

class wxStatusBar;
class wxString;
class wxTextCtrl;
class wxWindow;

namespace wavenest {

// The font every control inherits from the frame. The layout is fixed in
// pixels, so on desktops whose default font is larger than the Windows dialog
// font the window uses a compact font with which every label of every language
// fits its box.
wxFont WindowFont();

// Prepares the toolkit's look for a window laid out in fixed pixels, as the
// program's windows are: once, before the first control is created. On GTK the
// theme's paddings and minimum heights are made compact, so that check boxes,
// buttons and fields drawn at the Windows sizes are not clipped.
void PrepareWindowLook();

// Where the toolkit draws the status bar itself (GTK), its field texts get a
// point less than the window font, so that the narrow version field shows the
// whole version. The status line over the first field keeps the window font.
void CompactStatusBar(wxStatusBar* bar);

// Switches a password field between masked (shown == false, the black circle
// U+25CF) and plain, in place. Returns false where the platform fixes the mask
// when the field is created; the caller then re-creates the field.
bool SetPasswordMask(wxTextCtrl* field, bool shown);

// Gives assistive technology (screen readers, and the end-to-end tests, which
// read the window the same way) the content of a control the toolkit draws
// itself, such as a grid, whose cells it cannot otherwise read: its accessible
// description on GTK, its window text on Windows. Where the platform offers no
// such bridge this does nothing.
void SetAccessibleDescription(wxWindow* window, const wxString& text);

}  // namespace wavenest
