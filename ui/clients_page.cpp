/*
 * Lays out the list of connected devices and switches its count and notice as the hotspot starts
 * and stops, while the frame fills the grid's rows. The labels themselves hold the state: "-"
 * stands for no hotspot, an empty notice for nothing to report. The frame calls ShowHotspotRuns
 * before ShowClientCount, so a negative count leaves "0" or the earlier number, not "-".
 */
#include "ui/clients_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "ui/dip_layout.h"
#include "ui/control_ids.h"
#include "ui/notebook_page.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

namespace {

using Ids = ControlIds;

const wxColour red(255, 0, 0);
const wxColour blue(0, 0, 255);

}  // namespace

ClientsPage::ClientsPage(wxWindow* notebook, wavenest::DipLayout& layout)
    : wxPanel(notebook, Ids::ID_PANEL2, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ID_PANEL2") {
    // Shorter than the page allows, to leave a line for the notices box.
    grid = new wxGrid(this, Ids::ID_GRID1, wxDefaultPosition, wxDefaultSize, wxHSCROLL, "ID_GRID1");
    layout.Place(grid, 0, 48, 384, 172);
    grid->CreateGrid(0, 3, wxGrid::wxGridSelectCells);
    grid->EnableEditing(false);
    grid->EnableGridLines(true);
    // Needs the three columns CreateGrid has just made, since it sets widths by column index.
    SizeGrid();
    grid->SetColLabelValue(0, "IP");
    grid->SetColLabelValue(1, "MAC");
    grid->SetColLabelValue(2, "Device");
    grid->SetDefaultCellFont(grid->GetFont());
    grid->SetDefaultCellTextColour(grid->GetForegroundColour());
    grid->Disable();
    // Without automatic resizing, emptying and refilling the label keeps its box, so the text
    // stays aligned to 152 + 230 = 382.
    noHotspotNotice = new wxStaticText(this, Ids::ID_STATICTEXT13, "No hotspot is created", wxDefaultPosition,
                                       wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE, "ID_STATICTEXT13");
    layout.Place(noHotspotNotice, 152, 242, 230, 16);
    noHotspotNotice->SetMinSize(FrameDip(this, wxSize(230, 16)));
    noHotspotNotice->SetMaxSize(FrameDip(this, wxSize(230, 16)));
    noHotspotNotice->SetForegroundColour(red);
    // Its font: the frame sets it when the page is first shown.
    clientCount =
        new wxStaticText(this, Ids::ID_STATICTEXT7, "-", wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT7");
    layout.Place(clientCount, 50, 24, 32, 16);
    // Red until a running hotspot reports clients.
    clientCount->SetForegroundColour(red);
    clientCountLabel = new wxStaticText(this, Ids::ID_STATICTEXT6, "Clients:", wxDefaultPosition, wxDefaultSize,
                                        wxALIGN_RIGHT, "ID_STATICTEXT6");
    layout.Place(clientCountLabel, 8, 24, 40, 18);
    clientCountLabel->Disable();
    refreshButton = new wxButton(this, Ids::ID_BUTTON4, "Refresh", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "ID_BUTTON4");
    layout.Place(refreshButton, 264, 16, 110, 25);
    notifyBox = new wxCheckBox(this, Ids::ID_CHECKBOX8, "Notify me when a device joins or leaves", wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "ID_CHECKBOX8");
    // Fits between the grid's end at 48 + 172 = 220 and the notice at 242: 223 + 18 = 241.
    layout.Place(notifyBox, 8, 223, 376, 18);
    // Holds until LoadNotifySetting applies the stored choice; SetValue sends no event, so nothing
    // is written back.
    notifyBox->SetValue(true);
}

void ClientsPage::SizeGrid() {
    grid->SetColLabelSize(FrameDip(this, 25));
    grid->SetRowLabelSize(FrameDip(this, 25));
    grid->SetDefaultRowSize(FrameDip(this, 20), true);
    // Passing true also resizes existing columns, so the single widths must follow: 25 + 105 + 122
    // + 130 = 382 fits the grid's 384.
    grid->SetDefaultColSize(FrameDip(this, 175), true);
    grid->SetColSize(0, FrameDip(this, 105));
    grid->SetColSize(1, FrameDip(this, 122));
    grid->SetColSize(2, FrameDip(this, 130));
}

void ClientsPage::ShowNoHotspot() {
    clientCount->SetForegroundColour(red);
    if (clientCount->GetLabel() != "-") clientCount->SetLabel("-");
    // A notice already showing keeps its text; the row's text goes in only after ClearNotice has
    // emptied it.
    if (noHotspotNotice->GetLabel().empty()) noHotspotNotice->SetLabel(RowText(wavenest::rowNoActivatedHotspot));
}

void ClientsPage::ShowHotspotRuns() {
    // Replaces only the placeholder, so on a later refresh a shown "3" stays until ShowClientCount
    // sets the new number.
    if (clientCount->GetLabel() == "-") clientCount->SetLabel("0");
    ClearNotice();
}

void ClientsPage::ShowClientCount(int count) {
    if (count > 0) {
        clientCount->SetForegroundColour(blue);
        clientCount->SetLabel(wxString::Format("%d", count));
    } else if (count == 0) {
        clientCount->SetForegroundColour(red);
        clientCount->SetLabel("0");
    }
}

void ClientsPage::ClearNotice() {
    if (!noHotspotNotice->GetLabel().empty()) noHotspotNotice->SetLabel(wxEmptyString);
}
