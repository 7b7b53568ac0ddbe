// The shared-connection choice: the connection script, its list, the items
// of ID_CHOICE1 and the refresh button.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>

#include <string>
#include <vector>

#include "app/system_operations.h"
#include "network/connection_file.h"
#include "ui/WavenestMain.h"
#include "ui/language_table.h"
#include "ui/text_rows.h"

// The choice's items as UTF-8, in order.
std::vector<std::string> WavenestFrame::ConnectionChoiceItems() const {
    std::vector<std::string> items;
    for (unsigned int i = 0; i < Choice1->GetCount(); ++i) items.push_back(Choice1->GetString(i).utf8_string());
    return items;
}

// Runs the connection script in the data folder, so that its "conn.txt" lands
// there, and waits for it while the window's events go on.
void WavenestFrame::RunConnectionScript(int pauseMs) {
    const std::string script = files.dataFolder + wavenest::connectionScriptName;
    if (!wavenest::FileExists(script)) return;
    const WaitScope waiting(*this);
    wavenest::RunAndWait("open", script, "", files.dataFolder, pauseMs);
}

bool WavenestFrame::LoadConnectionFile() {
    return wavenest::LoadConnectionFile(files.dataFolder, network.connectionTable);
}

// Fills ID_CHOICE1 in the current language, keeping the selected index.
void WavenestFrame::FillSharedConnectionChoice() {
    const int selected = Choice1->GetSelection();
    Choice1->Clear();
    for (const auto& item :
         wavenest::BuildConnectionChoice(network.connectionTable, wavenest::Text(wavenest::rowAdHocItem),
                                         wavenest::Text(wavenest::rowBestConnectionItem)))
        Choice1->Append(wxString::FromUTF8(item));
    Choice1->SetSelection(wavenest::SelectionAfterRefill(selected, static_cast<int>(Choice1->GetCount())));
}

// The item equal to `text` without regard to case, or no selection at all.
void WavenestFrame::SelectConnectionNoCase(const wxString& text) {
    Choice1->SetSelection(wavenest::FindItemNoCase(ConnectionChoiceItems(), text.utf8_string()));
}

// The connection list again from the script, the chosen connection kept by
// its name (its place may have moved). False when the window was closed while
// the script ran: the caller leaves its remaining steps.
bool WavenestFrame::ReloadConnectionList() {
    const wxString selectedText = Choice1->GetStringSelection();
    RunConnectionScript(250);
    if (CloseRequested()) return false;
    LoadConnectionFile();
    FillSharedConnectionChoice();
    SelectConnectionNoCase(selectedText);
    return true;
}

void WavenestFrame::OnRefreshConnections(wxCommandEvent&) {
    const bool stopEnabled = Button2->IsThisEnabled();
    // No second refresh and no start while the script runs.
    Button1->Disable();
    Button2->Disable();
    BitmapButton1->Disable();
    if (!ReloadConnectionList()) return;
    BitmapButton1->Enable();
    Button1->Enable();
    Button2->Enable(stopEnabled);
}
