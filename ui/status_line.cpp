// The status line: one text over the status bar's first field, in red for an
// error, black for work in progress, blue for a ready or success state.
#include <wx/colour.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>

#include "ui/WavenestMain.h"
#include "ui/window_text.h"

namespace {

// Pixels beyond the measured text, so that rounding never wraps its last word.
constexpr int textSlack = 2;

wxColour KindColour(wavenest::StatusKind kind) {
    switch (kind) {
        case wavenest::StatusKind::error: return wxColour(255, 0, 0);
        case wavenest::StatusKind::progress: return wxColour(0, 0, 0);
        case wavenest::StatusKind::ready:
        case wavenest::StatusKind::kept: break;
    }
    return wxColour(0, 0, 255);
}

}  // namespace

void WavenestFrame::ShowStatus(int row, wavenest::StatusKind kind) {
    ShowStatus(row, kind, row, kind);
}

void WavenestFrame::ShowStatus(int row, wavenest::StatusKind kind, int redrawnRow, wavenest::StatusKind redrawnKind) {
    PaintStatus(RowText(row), kind);
    if (redrawnKind != wavenest::StatusKind::kept) statusLine.row = redrawnRow;
    statusLine.kind = redrawnKind;
}

void WavenestFrame::PaintStatus(const wxString& text, wavenest::StatusKind kind) {
    if (!statusText) return;
    const wxColour colour = KindColour(kind);
    statusText->Hide();
    statusBar->SetForegroundColour(colour);
    statusText->SetForegroundColour(colour);
    statusText->SetLabel(text);
    PlaceStatusText();
    statusText->Show();
}

void WavenestFrame::PlaceStatusText() {
    const wxString text = statusText->GetLabel();
    statusText->SetPosition(FromDIP(wxPoint(2, 5)));
    // The toolkit's best size of a hidden label can still be the one of its
    // previous text, and a label smaller than its text wraps it or cuts its
    // lower edge: measure the text itself as well.
    const wxSize extent = statusText->GetTextExtent(text);
    wxSize size = statusText->GetBestSize();
    size.x = std::max(size.x, extent.x + textSlack);
    size.y = std::max(size.y, extent.y);
    statusText->SetSize(size);
}
