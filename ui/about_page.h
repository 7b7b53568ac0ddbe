#pragma once
// The About page: the program's version, links and update notice, as HTML.
// Its control keeps the window name and id of MainWindowControls.
#include <wx/panel.h>

class wxHtmlWindow;

namespace wavenest {
class DipLayout;
}

class AboutPage : public wxPanel {
public:
    AboutPage(wxWindow* notebook, wavenest::DipLayout& layout);

    void ShowText(const wxString& html);

    wxHtmlWindow* html = nullptr;
};
