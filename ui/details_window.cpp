#include "ui/details_window.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

#include "language/text_rows.h"
#include "ui/window_text.h"

const long DetailsWindow::ID_BUTTON1 = wxNewId();
const long DetailsWindow::ID_GRID1 = wxNewId();

namespace {

// The window's layout in 96-DPI units: the grid at (gridMargin, gridMargin),
// its two columns at least as wide as at first, the code and the button each
// below the one before, the window at least as wide as at first.
constexpr int gridMargin = 2, rightMargin = 7, bottomMargin = 11;
constexpr int labelColumnWidth = 185, valueColumnWidth = 195, narrowestWidth = 397;
constexpr int gapBelowGrid = 5, gapBelowCode = 6;
constexpr int buttonWidth = 86, buttonHeight = 25, buttonLeftAtNarrowest = 152;
// Room beside a cell's text: the grid's own padding and a line.
constexpr int cellPadding = 8;

}  // namespace

DetailsWindow::DetailsWindow(wxWindow* parent) {
    // No system menu and no close box: the button is the way to close it.
    Create(parent, detailsWindowId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT, "detailsWindow");
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    closeButton = new wxButton(this, ID_BUTTON1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                           "ID_BUTTON1");
    valuesGrid = new wxGrid(this, ID_GRID1, wxDefaultPosition, wxDefaultSize, wxSTATIC_BORDER, "ID_GRID1");
    valuesGrid->CreateGrid(0, 2);
    valuesGrid->EnableEditing(false);
    valuesGrid->EnableGridLines(true);
    valuesGrid->SetRowLabelSize(0);
    valuesGrid->SetColLabelSize(0);
    closeButton->Bind(wxEVT_BUTTON, &DetailsWindow::OnClose, this);
    Bind(wxEVT_DPI_CHANGED, &DetailsWindow::OnDpiChanged, this);
    Arrange();
}

void DetailsWindow::Fill(const std::array<wavenest::DetailsRow, wavenest::detailsRowCount>& rows) {
    closeButton->SetLabel(RowText(wavenest::rowClose));
    if (valuesGrid->GetNumberRows() > 0) valuesGrid->DeleteRows(0, valuesGrid->GetNumberRows());
    for (const auto& row : rows) {
        valuesGrid->AppendRows(1);
        const int r = valuesGrid->GetNumberRows() - 1;
        valuesGrid->SetCellValue(r, 0, RowText(row.labelRow));
        valuesGrid->SetCellValue(r, 1, wxString::FromUTF8(row.value));
    }
    Arrange();
}

bool DetailsWindow::ShowJoinCode(const std::string& joinText) {
    auto symbol = wavenest::EncodeJoinSymbol(joinText);
    if (!symbol) return false;
    symbol_ = std::move(symbol);
    Arrange();
    return true;
}

void DetailsWindow::Arrange() {
    // Every value whole: each column as wide as its longest text, within the
    // screen (beyond it the grid scrolls); the grid as tall as its rows.
    const wxFont font = valuesGrid->GetDefaultCellFont();
    int widths[2] = {FromDIP(labelColumnWidth), FromDIP(valueColumnWidth)};
    for (int r = 0; r < valuesGrid->GetNumberRows(); ++r) {
        valuesGrid->SetRowSize(r, valuesGrid->GetDefaultRowSize());
        for (int c = 0; c < 2; ++c) {
            int w = 0, h = 0;
            valuesGrid->GetTextExtent(valuesGrid->GetCellValue(r, c), &w, &h, nullptr, nullptr, &font);
            widths[c] = std::max(widths[c], w + FromDIP(cellPadding));
            if (h + FromDIP(cellPadding) / 2 > valuesGrid->GetRowSize(r)) valuesGrid->SetRowSize(r, h + FromDIP(cellPadding) / 2);
        }
    }
    const wxSize frame = GetSize() - GetClientSize();
    const int screen = wxDisplay(this).GetClientArea().width - frame.x - FromDIP(gridMargin + rightMargin);
    widths[1] = std::max(FromDIP(valueColumnWidth), std::min(widths[1], screen - widths[0]));
    valuesGrid->SetColSize(0, widths[0]);
    valuesGrid->SetColSize(1, widths[1]);
    int rowsHeight = 0;
    for (int r = 0; r < valuesGrid->GetNumberRows(); ++r) rowsHeight += valuesGrid->GetRowSize(r);
    // The grid's border is outside its client area.
    valuesGrid->Move(FromDIP(wxPoint(gridMargin, gridMargin)));
    valuesGrid->SetClientSize(widths[0] + widths[1], std::max(rowsHeight, FromDIP(buttonHeight)));

    const int width = std::max(FromDIP(narrowestWidth), valuesGrid->GetRect().GetRight() + 1 + FromDIP(rightMargin));
    int y = valuesGrid->GetRect().GetBottom() + 1 + FromDIP(gapBelowGrid);
    if (symbol_) {
        ShowSymbol();
        const int side = JoinCode->GetSize().x;
        JoinCode->Move((width - side) / 2, y);
        y += side + FromDIP(gapBelowCode);
    }
    closeButton->SetSize(FromDIP(buttonLeftAtNarrowest) + (width - FromDIP(narrowestWidth)) / 2, y,
                     FromDIP(buttonWidth), FromDIP(buttonHeight));
    SetClientSize(width, y + FromDIP(buttonHeight) + FromDIP(bottomMargin));
}

// Whole pixels per module and no scaling afterwards: a camera needs sharp
// edges. A module is as many of the display's pixels as the window's scale
// makes of its size, and the bitmap says so, so that nothing rescales it.
void DetailsWindow::ShowSymbol() {
    const double scale = GetDPIScaleFactor();
    const int modulePixels = std::max(1, static_cast<int>(std::lround(wavenest::joinModulePixels * scale)));
    const int modules = symbol_->size + 2 * wavenest::joinQuietZone;
    const int side = modules * modulePixels;
    wxImage image(side, side);
    unsigned char* rgb = image.GetData();
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int x = px / modulePixels - wavenest::joinQuietZone;
            const int y = py / modulePixels - wavenest::joinQuietZone;
            const bool dark = x >= 0 && y >= 0 && x < symbol_->size && y < symbol_->size && symbol_->Dark(x, y);
            const unsigned char value = dark ? 0 : 255;
            unsigned char* pixel = rgb + (static_cast<std::size_t>(py) * side + px) * 3;
            pixel[0] = pixel[1] = pixel[2] = value;
        }
    }
    wxBitmap bitmap(image);
    bitmap.SetScaleFactor(scale);
    if (!JoinCode)
        JoinCode = new wxStaticBitmap(this, wxID_ANY, bitmap, wxDefaultPosition, bitmap.GetLogicalSize(), 0,
                                      "joinCode");
    else
        JoinCode->SetBitmap(bitmap);
    JoinCode->SetSize(bitmap.GetLogicalSize());
}

void DetailsWindow::OnDpiChanged(wxDPIChangedEvent&) {
    // Handled: the window sizes itself to its content at the new scale.
    Arrange();
}

void DetailsWindow::OnClose(wxCommandEvent&) {
    Destroy();
}
