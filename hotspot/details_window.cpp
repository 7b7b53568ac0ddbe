#include "hotspot/details_window.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/settings.h>

#include "ui/text_rows.h"
#include "ui/window_text.h"

const long DetailsWindow::ID_BUTTON1 = wxNewId();
const long DetailsWindow::ID_GRID1 = wxNewId();


DetailsWindow::DetailsWindow(wxWindow* parent) {
    // No system menu and no close box: the button is the way to close it.
    Create(parent, detailsWindowId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT, "detailsWindow");
    SetClientSize(wxSize(397, 228));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Button1 = new wxButton(this, ID_BUTTON1, wxEmptyString, wxPoint(152, 192), wxSize(86, 25), 0,
                           wxDefaultValidator, "ID_BUTTON1");
    Grid1 = new wxGrid(this, ID_GRID1, wxPoint(2, 2), wxSize(388, 185), wxSTATIC_BORDER, "ID_GRID1");
    Grid1->CreateGrid(0, 2);
    Grid1->EnableEditing(false);
    Grid1->EnableGridLines(true);
    Grid1->SetRowLabelSize(0);
    Grid1->SetColLabelSize(0);
    Grid1->SetColSize(0, 185);
    Grid1->SetColSize(1, 195);
    Button1->Bind(wxEVT_BUTTON, &DetailsWindow::OnClose, this);
}

void DetailsWindow::Fill(const std::array<wavenest::DetailsRow, wavenest::detailsRowCount>& rows) {
    Button1->SetLabel(RowText(wavenest::rowClose));
    for (const auto& row : rows) {
        Grid1->AppendRows(1);
        const int r = Grid1->GetNumberRows() - 1;
        Grid1->SetCellValue(r, 0, RowText(row.labelRow));
        Grid1->SetCellValue(r, 1, wxString::FromUTF8(row.value));
    }
}

void DetailsWindow::OnClose(wxCommandEvent&) {
    Destroy();
}
