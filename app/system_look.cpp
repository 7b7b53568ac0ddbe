#include "app/system_look.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace wavenest {

wxFont WindowFont() {
#ifdef _WIN32
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
#else
    return wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans Condensed"));
#endif
}

bool SetPasswordMask(wxTextCtrl* field, bool shown) {
#ifdef _WIN32
    const WPARAM blackCircle = 0x25CF;
    ::SendMessageW(static_cast<HWND>(field->GetHWND()), EM_SETPASSWORDCHAR, shown ? 0 : blackCircle, 0);
    return true;
#else
    (void)field;
    (void)shown;
    return false;
#endif
}

}  // namespace wavenest
