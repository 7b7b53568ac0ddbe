/*
 * Builds a notebook page filled by a single HTML window, which the constructor creates empty and
 * ShowText fills.
 */
#include "ui/about_page.h"

#include <wx/html/htmlwin.h>

#include "ui/dip_layout.h"
#include "ui/control_ids.h"

namespace {
using Ids = ControlIds;
}

AboutPage::AboutPage(wxWindow* notebook, wavenest::DipLayout& layout)
    : wxPanel(notebook, Ids::ID_PANEL4, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ID_PANEL4") {
    html = new wxHtmlWindow(this, Ids::ID_HTMLWINDOW1, wxDefaultPosition, wxDefaultSize,
                            wxHW_SCROLLBAR_AUTO | wxVSCROLL, "ID_HTMLWINDOW1");
    layout.Place(html, 0, 0, 392, 280);
}

// SetPage replaces the whole document, so each call needs complete markup.
void AboutPage::ShowText(const wxString& text) { html->SetPage(text); }
