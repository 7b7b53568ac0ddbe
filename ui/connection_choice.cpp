// The shared-connection choice: the connection script, its list, the items
// of ID_CHOICE1 and the refresh button.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>

#include <string>
#include <vector>

#include "system/system_operations.h"
#include "network/connection_file.h"
#include "ui/WavenestMain.h"
#include "language/language_table.h"
#include "language/text_rows.h"

// The choice's items as UTF-8, in order.
std::vector<std::string> WavenestFrame::ConnectionChoiceItems() const {
    std::vector<std::string> items;
    for (unsigned int i = 0; i < configurationPage->sharedConnection->GetCount(); ++i)
        items.push_back(configurationPage->sharedConnection->GetString(i).utf8_string());
    return items;
}

// Runs the connection script in the working folder, so that its "conn.txt"
// lands there, and waits for it while the window's events go on.
void WavenestFrame::RunConnectionScript(int pauseMs) {
    const WaitScope waiting(*this);
    wavenest::RunConnectionScript(files.dataFolder, pauseMs);
}

bool WavenestFrame::LoadConnectionFile() {
    return wavenest::LoadConnectionFile(files.dataFolder, network.connectionTable);
}

// Fills ID_CHOICE1 in the current language, keeping the selected index.
void WavenestFrame::FillSharedConnectionChoice() {
    const int selected = configurationPage->sharedConnection->GetSelection();
    configurationPage->sharedConnection->Clear();
    for (const auto& item :
         wavenest::BuildConnectionChoice(network.connectionTable, wavenest::Text(wavenest::rowAdHocItem),
                                         wavenest::Text(wavenest::rowBestConnectionItem)))
        configurationPage->sharedConnection->Append(wxString::FromUTF8(item));
    configurationPage->sharedConnection->SetSelection(
        wavenest::SelectionAfterRefill(selected, static_cast<int>(configurationPage->sharedConnection->GetCount())));
}

// The item equal to `text` without regard to case, or no selection at all.
void WavenestFrame::SelectConnectionNoCase(const wxString& text) {
    configurationPage->sharedConnection->SetSelection(
        wavenest::FindItemNoCase(ConnectionChoiceItems(), text.utf8_string()));
}

// The connection list again from the script, the chosen connection kept by
// its name (its place may have moved). False when the window was closed while
// the script ran: the caller leaves its remaining steps.
bool WavenestFrame::ReloadConnectionList() {
    const wxString selectedText = configurationPage->sharedConnection->GetStringSelection();
    RunConnectionScript(250);
    if (CloseRequested()) return false;
    LoadConnectionFile();
    FillSharedConnectionChoice();
    SelectConnectionNoCase(selectedText);
    return true;
}

void WavenestFrame::OnRefreshConnections(wxCommandEvent&) {
    const bool stopEnabled = configurationPage->stopButton->IsThisEnabled();
    // No second refresh and no start while the script runs.
    configurationPage->startButton->Disable();
    configurationPage->stopButton->Disable();
    configurationPage->refreshConnectionsButton->Disable();
    if (!ReloadConnectionList()) return;
    configurationPage->refreshConnectionsButton->Enable();
    configurationPage->startButton->Enable();
    configurationPage->stopButton->Enable(stopEnabled);
}
