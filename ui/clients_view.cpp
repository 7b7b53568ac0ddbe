// The connected clients: the refresh, the grid and the details window.
#include <wx/grid.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app/leading_number.h"
#include "app/mac_address.h"
#include "ui/system_look.h"
#include "hotspot/arp_table.h"
#include "ui/details_window.h"
#include "hotspot/hotspot_details.h"
#include "hotspot/join_code.h"
#include "hotspot/tethering_choices.h"
#include "hotspot/system_facts.h"
#include "ui/WavenestMain.h"
#include "language/language_table.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

// Asks the way that runs the hotspot for its clients. Callers check that no
// refresh is under way.
void WavenestFrame::LoadClients() {
    if (!engine) return;  // the window is being destroyed
    Backend().Refresh();
}

// Shows the client table in the grid (no rows when the table is empty).
// The same rows, one line each ("IP<TAB>MAC<TAB>Device"), are the grid's
// accessible description, since the grid's cells are not readable otherwise.
void WavenestFrame::FillClientsGrid() {
    if (clientsPage->grid->GetNumberRows() > 0) clientsPage->grid->DeleteRows(0, clientsPage->grid->GetNumberRows());
    const int last = std::min(hotspot.clientTable.lastClientIndex, wavenest::clientSlots - 1);
    wxString described;
    if (last >= 0) clientsPage->grid->AppendRows(last + 1);
    for (int i = 0; i <= last; ++i) {
        const wavenest::ConnectedClient& client = hotspot.clientTable.clients[static_cast<std::size_t>(i)];
        const wxString ip = client.ip.empty() ? RowText(wavenest::rowAuthenticating)
                                              : wxString::FromUTF8(wavenest::ShownAddresses(client.ip));
        const wxString mac = wxString::FromUTF8(wavenest::ShownMac(client.mac));
        // The device's own name where the system tells it, else its maker.
        const wxString device = wxString::FromUTF8(client.name.empty() ? DeviceText(client.mac) : client.name);
        clientsPage->grid->SetCellValue(i, 0, ip);
        clientsPage->grid->SetCellValue(i, 1, mac);
        clientsPage->grid->SetCellValue(i, 2, device);
        described << ip << '\t' << mac << '\t' << device << '\n';
    }
    wavenest::SetAccessibleDescription(clientsPage->grid, described);
}

std::string WavenestFrame::DeviceText(const std::string& mac) {
    return wavenest::DeviceText(Makers(), mac, wavenest::currentLanguage);
}

const wavenest::MakerTable& WavenestFrame::Makers() {
    // Read once, on first need: most runs never list a client.
    if (!makers) makers = wavenest::MakerTable::FromFile(files.ResourcesFolder() + wavenest::makersTableName);
    return *makers;
}

// Opens the details window, or closes the open one.
void WavenestFrame::OnDetails(wxCommandEvent&) {
    if (hotspot.state != wavenest::HotspotState::running) return;
    if (DetailsWindow* open = OpenDetailsWindow()) {
        open->Destroy();
        return;
    }
    auto* details = new DetailsWindow(this);  // owned by the frame until it destroys itself
    details->Move(GetPosition() + FromDIP(wxPoint(-20, 97)));
    FillDetails(*details);
    details->Show();
}

DetailsWindow* WavenestFrame::OpenDetailsWindow() {
    for (wxWindow* child : GetChildren()) {
        if (child->GetId() == DetailsWindow::detailsWindowId && child->IsTopLevel() && !child->IsBeingDeleted())
            return static_cast<DetailsWindow*>(child);
    }
    return nullptr;
}

// What the hotspot's state says now.
void WavenestFrame::FillDetails(DetailsWindow& details) {
    details.SetTitle(wxString::FromUTF8(wavenest::DetailsTitle(wavenest::currentLanguage, hotspot.status.ssid)));
    details.Fill(wavenest::DetailsRows(hotspot.status, network.icsScopeAddress, network.icsDhcpAddress,
                                       Backend().SharedConnection()));
    // Guests join by pointing a phone at it; without a name and a key there is nothing to join.
    if (!hotspot.status.ssid.empty() && !hotspot.status.userSecurityKey.empty())
        details.ShowJoinCode(wavenest::WifiJoinText(hotspot.status.ssid, hotspot.status.userSecurityKey,
                                                    wavenest::JoinSecurityType(hotspot.status.authentication)));
}

void WavenestFrame::OnRefreshClients(wxCommandEvent&) {
    if (hotspot.state == wavenest::HotspotState::running) {
        if (ClientsRefreshBusy()) return;
        clientsPage->ClearNotice();
        LoadClients();
        tick.nextRefreshAt = tick.elapsedSeconds + tick.refreshInterval;
        return;
    }
    clientsPage->ShowNoHotspot();
    hotspotOwner.ForgetClients();
    FillClientsGrid();
}

// The client list could not be read.
void WavenestFrame::HotspotClientsUnread() {
    if (hotspot.state == wavenest::HotspotState::running)
        clientsPage->ClearNotice();
    else
        clientsPage->ShowNoHotspot();
    ShowStatus(wavenest::rowCouldNotCreate, wavenest::StatusKind::error);
    FillClientsGrid();
}

void WavenestFrame::ShowConnectedClients() {
    clientsPage->ShowHotspotRuns();
    clientsPage->ShowClientCount(wavenest::LeadingNumber(hotspot.status.clientCount));
    FillClientsGrid();
    NoticeClientChanges();
}

void WavenestFrame::ShowNoClients() {
    noticedClients.reset();
    if (statusLine.row == wavenest::rowHotspotRunning) {
        ShowStatus(Backend().ReadyRow(), wavenest::StatusKind::ready);
    }
    clientsPage->ShowNoHotspot();
    FillClientsGrid();
}
