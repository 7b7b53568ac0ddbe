#include "hotspot/details_window.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

#include "hotspot/join_code.h"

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

bool DetailsWindow::ShowJoinCode(const std::string& joinText) {
    const auto symbol = wavenest::EncodeJoinSymbol(joinText);
    if (!symbol) return false;
    // Whole pixels per module and no scaling afterwards: a camera needs sharp edges.
    const int modules = symbol->size + 2 * wavenest::joinQuietZone;
    const int side = modules * wavenest::joinModulePixels;
    wxImage image(side, side);
    unsigned char* rgb = image.GetData();
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int x = px / wavenest::joinModulePixels - wavenest::joinQuietZone;
            const int y = py / wavenest::joinModulePixels - wavenest::joinQuietZone;
            const bool dark = x >= 0 && y >= 0 && x < symbol->size && y < symbol->size && symbol->Dark(x, y);
            const unsigned char value = dark ? 0 : 255;
            unsigned char* pixel = rgb + (static_cast<std::size_t>(py) * side + px) * 3;
            pixel[0] = pixel[1] = pixel[2] = value;
        }
    }
    constexpr int top = 192, gap = 6, width = 397;
    if (!JoinCode)
        JoinCode = new wxStaticBitmap(this, wxID_ANY, wxBitmap(image), wxPoint((width - side) / 2, top),
                                      wxSize(side, side), 0, "joinCode");
    else
        JoinCode->SetBitmap(wxBitmap(image));
    Button1->Move(152, top + side + gap);
    SetClientSize(wxSize(width, top + side + gap + 25 + 11));
    return true;
}

void DetailsWindow::OnClose(wxCommandEvent&) {
    Destroy();
}
