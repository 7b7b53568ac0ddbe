// The status line: one text over the status bar's first field, in red for an
// error, black for work in progress, blue for a ready or success state. Callers
// record what they showed in statusRow and statusKind so that a change of
// language can show it again.
#include <wx/colour.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>

#include "ui/WavenestMain.h"
#include "ui/window_text.h"

namespace {

// Pixels beyond the measured text, so that rounding never wraps its last word.
constexpr int textSlack = 2;

}  // namespace

void WavenestFrame::SetStatusRed(const wxString& text) {
    SetStatusColoured(text, wxColour(255, 0, 0));
}

void WavenestFrame::SetStatusBlack(const wxString& text) {
    SetStatusColoured(text, wxColour(0, 0, 0));
}

void WavenestFrame::SetStatusBlue(const wxString& text) {
    SetStatusColoured(text, wxColour(0, 0, 255));
}

void WavenestFrame::SetStatusColoured(const wxString& text, const wxColour& colour) {
    if (!statusText) return;
    statusText->Hide();
    StatusBar1->SetForegroundColour(colour);
    statusText->SetForegroundColour(colour);
    statusText->SetLabel(text);
    statusText->SetPosition(wxPoint(2, 5));
    // The toolkit's best size of a hidden label can still be the one of its
    // previous text, and a label smaller than its text wraps it or cuts its
    // lower edge: measure the text itself as well.
    const wxSize extent = statusText->GetTextExtent(text);
    wxSize size = statusText->GetBestSize();
    size.x = std::max(size.x, extent.x + textSlack);
    size.y = std::max(size.y, extent.y);
    statusText->SetSize(size);
    statusText->Show();
}

// Shows row `row` of the current language in the colour of `kind` (-1 red,
// 0 black, 1 and 2 blue) and remembers both for a change of language.
void WavenestFrame::ShowStatus(int row, int kind) {
    const wxString text = RowText(row);
    if (kind < 0)
        SetStatusRed(text);
    else if (kind == 0)
        SetStatusBlack(text);
    else
        SetStatusBlue(text);
    statusRow = row;
    statusKind = kind;
}
