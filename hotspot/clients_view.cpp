// The connected clients: the refresh, the grid and the details window.
#include "ui/WavenestMain.h"

// Queues the status and ARP queries on the clients queue.
void WavenestFrame::LoadClients() {}

// Shows the client table in the grid (no rows when the table is empty).
void WavenestFrame::FillClientsGrid() {}

void WavenestFrame::OnDetails(wxCommandEvent&) {}

void WavenestFrame::OnRefreshClients(wxCommandEvent&) {}

// The ARP table's answer for the client list.
void WavenestFrame::OnLoadClientsResult(const std::string&, const std::string&, int) {}
