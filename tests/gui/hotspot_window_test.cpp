// Start, stop, the client list, the details window and the tick, in the
// window itself. No command runs here (there is no "cmd" on PATH, so nothing
// starts and the queues keep what was put in them); results are delivered to
// the branches the way the dispatcher delivers them.
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "app/constants.h"
#include "app/system_operations.h"
#include "engine/operation_ids.h"
#include "frame_fixture.h"
#include "simulated_host.h"
#include "hotspot/details_window.h"
#include "hotspot/hotspot_commands.h"
#include "../unit/command_list_eq.h"
#include "tests/unit/hosted_network_transcripts.h"

namespace {

const wxColour red(255, 0, 0);
const wxColour blue(0, 0, 255);

// One thing that happened, in order: a pause or a message box, with the status
// line as it read at that moment.
struct Happening {
    std::string what;  // "pause 700", "box Error: ..."
    wxString statusShown;
};

class HotspotWindowTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The tick is driven by hand here.
        frame->secondTimer.Stop();
        frame->engine->sleep = [this](unsigned long ms) {
            happenings.push_back({"pause " + std::to_string(ms), Status()});
        };
        frame->messageBox = [this](const wxString& text, const wxString& caption) {
            happenings.push_back({"box " + caption.utf8_string() + ": " + text.utf8_string(), Status()});
        };
        // Nothing left of the start-up inspection.
        wavenest::ResetQueue(frame->engine->mainQueue);
    }

    wxString Status() const { return frame->statusText->GetLabel(); }

    void FillValidInputs(const wxString& ssid, const wxString& key) {
        frame->TextCtrl1->ChangeValue(ssid);
        frame->TextCtrl2->ChangeValue(key);
        if (frame->Choice1->GetCount() == 0) frame->Choice1->Append("Without Internet access(Ad-hoc)");
        frame->Choice1->SetSelection(0);
    }

    // The inputs as a finished start leaves them: everything locked.
    void LockInputs() {
        for (wxWindow* w : Inputs()) w->Disable();
        frame->Button2->Enable();
    }

    std::vector<wxWindow*> Inputs() const {
        return {frame->TextCtrl1, frame->TextCtrl2, frame->Choice1, frame->CheckBox1,
                frame->CheckBox2, frame->Button1,   frame->BitmapButton1};
    }

    wavenest::CommandList MainEntries() const {
        const auto& q = frame->engine->mainQueue;
        return wavenest::CommandList(q.slots.begin(), q.slots.begin() + (q.lastIndex + 1));
    }

    DetailsWindow* OpenDetails() const {
        for (wxWindow* child : frame->GetChildren())
            if (auto* d = dynamic_cast<DetailsWindow*>(child); d && !d->IsBeingDeleted()) return d;
        return nullptr;
    }

    std::vector<Happening> happenings;
};

}  // namespace

TEST_F(HotspotWindowTest, StartLocksTheInputsAndQueuesTheNineEntriesWithTheKeyAsTyped) {
    FillValidInputs("Cafe", "a&b|c(d)e!");
    for (wxWindow* w : Inputs()) w->Enable();

    frame->StartHotspot();

    EXPECT_EQ(MainEntries(), *wavenest::CreateAndStartSequence("Cafe", "a&b|c(d)e!"));
    EXPECT_EQ(MainEntries()[0].commandLine,
              R"(netsh wlan set hostednetwork mode=allow ssid="Cafe" key="a&b|c(d)e!")");
    EXPECT_EQ(Status(), "Creating virtual hotspot");
    EXPECT_EQ(frame->statusText->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(frame->statusRow, 53);
    EXPECT_EQ(frame->statusKind, 0);
    EXPECT_EQ(frame->hotspotState, 0);
    for (wxWindow* w : Inputs()) EXPECT_FALSE(w->IsThisEnabled()) << w->GetName();
}

// A Start clicked as soon as the driver report enables it, while the start-up
// status and security queries still wait: queued whole behind them, and their
// answers (from before the Start) leave the starting window alone.
TEST_F(HotspotWindowTest, StartBehindTheStartupQueriesIsQueuedWholeAndTheirAnswersWait) {
    FillValidInputs("Cafe", "secret123");
    for (wxWindow* w : Inputs()) w->Enable();
    const auto inspection = wavenest::InspectionSequence();
    wavenest::CommandList expected(inspection.begin() + 2, inspection.end());
    ASSERT_TRUE(wavenest::EnqueueWhole(frame->engine->mainQueue, expected));

    frame->StartHotspot();

    const auto start = *wavenest::CreateAndStartSequence("Cafe", "secret123");
    expected.insert(expected.end(), start.begin(), start.end());
    EXPECT_EQ(MainEntries(), expected);
    EXPECT_EQ(frame->hotspotState, 0);

    frame->dispatcher.OnOperationResult(wavenest::opWlanStatus, notStarted, "", 0, wavenest::ResultQueue::main);
    frame->dispatcher.OnOperationResult(wavenest::opWlanSecurity, "", "", 0, wavenest::ResultQueue::main);
    EXPECT_EQ(frame->hotspotState, 0);
    for (wxWindow* w : Inputs()) EXPECT_FALSE(w->IsThisEnabled()) << w->GetName();
    EXPECT_FALSE(frame->Button2->IsThisEnabled());
    EXPECT_EQ(Status(), "Creating virtual hotspot");
}

TEST_F(HotspotWindowTest, StartWithoutRoomForAllOfItQueuesNothingOfIt) {
    FillValidInputs("Cafe", "secret123");
    for (int i = 0; i < wavenest::queueSlots - 6; ++i) wavenest::Enqueue(frame->engine->mainQueue, "x", wavenest::opEnd);
    const auto before = MainEntries();

    frame->StartHotspot();

    EXPECT_EQ(MainEntries(), before) << "no part of the Start is queued";
    EXPECT_EQ(Status(), "Hotspot couldn't be created");
    EXPECT_EQ(frame->hotspotState, -1);
    EXPECT_TRUE(frame->Button1->IsThisEnabled());
}

TEST_F(HotspotWindowTest, FailedCreationAndFailedFirstStartGiveTheInputsBack) {
    const std::string notReady =
        "The hosted network couldn't be started.\n"
        "The group or resource is not in the correct state to perform the requested operation.\n";
    struct Case {
        const char* name;
        void (WavenestFrame::*branch)(const std::string&, const std::string&, int);
        std::string output;
        const char* status;
        int row;
        std::vector<std::string> happenings;
    };
    const std::string box =
        "box Error: " + wavenest::LanguageText(0, 104);
    const Case cases[] = {
        {"create", &WavenestFrame::OnCreateWifiResult, "", "Hotspot couldn't be created", 63, {}},
        {"first start, adapter not ready", &WavenestFrame::OnStartWifi1Result, notReady,
         "Hotspot couldn't be started", 64, {box, "pause 700"}},
        {"first start, other failure", &WavenestFrame::OnStartWifi1Result, "Access is denied.\n",
         "Hotspot couldn't be started", 64, {"pause 700"}},
        // The text counts only on a complete line.
        {"first start, answer without line end", &WavenestFrame::OnStartWifi1Result,
         "The group or resource is not in the correct state to perform the requested operation.",
         "Hotspot couldn't be started", 64, {"pause 700"}},
    };
    for (const Case& c : cases) {
        happenings.clear();
        LockInputs();
        frame->hotspotState = 0;
        (frame->*c.branch)(c.output, "", 1);

        EXPECT_EQ(Status(), c.status) << c.name;
        EXPECT_EQ(frame->statusText->GetForegroundColour(), red) << c.name;
        EXPECT_EQ(frame->statusRow, c.row) << c.name;
        EXPECT_EQ(frame->statusKind, -1) << c.name;
        EXPECT_EQ(frame->hotspotState, -1) << c.name;
        for (wxWindow* w : Inputs()) EXPECT_TRUE(w->IsThisEnabled()) << c.name << " " << w->GetName();
        EXPECT_FALSE(frame->Button2->IsThisEnabled()) << c.name;
        std::vector<std::string> seen;
        for (const auto& h : happenings) {
            seen.push_back(h.what);
            // The red status line is up before the box opens.
            EXPECT_EQ(h.statusShown, c.status) << c.name;
        }
        EXPECT_EQ(seen, c.happenings) << c.name;
    }
}

TEST_F(HotspotWindowTest, CreateAndStartShowsTheRunningHotspot) {
    LockInputs();
    frame->hotspotState = 0;
    frame->StaticText7->SetLabel("-");
    frame->StaticText13->SetLabel("* There is no activated Hotspot ");
    frame->sharing.shareOnStart = false;  // a Start that shares nothing

    frame->OnCreateAndStartResult("The hosted network started.\n", "", 0);

    ASSERT_EQ(happenings.size(), 1u);
    EXPECT_EQ(happenings[0].what, "pause 330");
    EXPECT_EQ(Status(), "A hotspot is currently running on this computer");
    EXPECT_EQ(frame->statusText->GetForegroundColour(), blue);
    EXPECT_EQ(frame->statusRow, 56);
    EXPECT_EQ(frame->statusKind, 1);
    EXPECT_EQ(frame->hotspotState, 1);
    EXPECT_EQ(frame->StaticText7->GetLabel(), "0");
    EXPECT_EQ(frame->StaticText13->GetLabel(), "");
    // Stop waits for the status query to confirm the hotspot.
    EXPECT_FALSE(frame->Button1->IsThisEnabled());

    // Sharing was asked for and nothing is shared: the running hotspot is ad hoc, and the user is told.
    happenings.clear();
    frame->sharing.shareOnStart = true;
    frame->sharing.sharedConnection.clear();
    frame->OnCreateAndStartResult("The hosted network started.\n", "", 0);
    ASSERT_EQ(happenings.size(), 2u);
    EXPECT_EQ(happenings[1].what,
              "box Information: The internet sharing could not be applied. The running hotspot is ad hoc.");
    frame->sharing.sharedConnection = "Ethernet";
    happenings.clear();
    frame->OnCreateAndStartResult("The hosted network started.\n", "", 0);
    EXPECT_EQ(happenings.size(), 1u);
}

TEST_F(HotspotWindowTest, StopQueuesItsSequenceAndItsResultLeavesTheWindowReady) {
    LockInputs();
    frame->hotspotState = 1;
    frame->Button3->Enable();
    frame->StaticText12->SetLabel("Cafe is active");
    frame->hotspotLabelRow = 73;

    Click(frame->Button2, wxEVT_BUTTON);
    EXPECT_FALSE(frame->Button2->IsThisEnabled());
    EXPECT_EQ(MainEntries(), wavenest::StopSequence());

    for (const int exitStatus : {0, 1}) {  // whatever the stop command reported
        happenings.clear();
        frame->OnStopWifiButtonResult("", exitStatus ? "error\n" : "", exitStatus);
        ASSERT_EQ(happenings.size(), 1u);
        EXPECT_EQ(happenings[0].what, "pause 750");
        EXPECT_EQ(Status(), "Application is ready to activate Virtual Hotspots");
        EXPECT_EQ(frame->statusText->GetForegroundColour(), blue);
        EXPECT_EQ(frame->statusRow, 59);
        EXPECT_EQ(frame->statusKind, 1);
        EXPECT_EQ(frame->hotspotState, -1);
        EXPECT_EQ(frame->StaticText12->GetLabel(), "No HotSpot is active");
        EXPECT_EQ(frame->hotspotLabelRow, 72);
        EXPECT_FALSE(frame->Button3->IsThisEnabled());
        for (wxWindow* w : Inputs()) EXPECT_TRUE(w->IsThisEnabled()) << w->GetName();
    }
}

// A client refresh asks the hosted network on its own queue while a Start
// changes it: "Not started" during the first start, "Started" during the
// sharing step. Neither may give back Start or offer Stop; the Start's own
// results decide.
TEST_F(HotspotWindowTest, ARefreshDuringAStartLeavesStartAndStopAlone) {
    FillValidInputs("Cafe", "secret123");
    for (wxWindow* w : Inputs()) w->Enable();
    frame->StartHotspot();
    ASSERT_EQ(frame->hotspotState, 0);

    for (const std::string* output : {&notStarted, &startedTwoClients}) {
        frame->dispatcher.OnOperationResult(wavenest::opWlanStatus, *output, "", 0, wavenest::ResultQueue::clients);
        EXPECT_EQ(frame->hotspotState, 0);
        for (wxWindow* w : Inputs()) EXPECT_FALSE(w->IsThisEnabled()) << w->GetName();
        EXPECT_FALSE(frame->Button2->IsThisEnabled());
        EXPECT_FALSE(frame->Button3->IsThisEnabled());
        EXPECT_EQ(frame->StaticText12->GetLabel(), "No HotSpot is active");
        EXPECT_EQ(Status(), "Creating virtual hotspot");
    }
    EXPECT_EQ(frame->clientTable.lastClientIndex, 1) << "the clients it saw are still listed";

    // The creation failed midway (the rest of its sequence dropped): the
    // Start's own status query brings the window to what the system says.
    wavenest::ResetQueue(frame->engine->mainQueue);
    frame->dispatcher.OnOperationResult(wavenest::opWlanStatus, notStarted, "", 0, wavenest::ResultQueue::main);
    EXPECT_EQ(frame->hotspotState, -1);
    EXPECT_TRUE(frame->Button1->IsThisEnabled());
}

// Stop, once clicked, stays off: a refresh or the security query that still
// read "Started" before the stop ran does not offer it again, and the stop's
// result leaves it off.
TEST_F(HotspotWindowTest, StopStaysOffFromItsClickThroughItsResult) {
    LockInputs();
    frame->hotspotState = 1;
    Click(frame->Button2, wxEVT_BUTTON);
    ASSERT_FALSE(frame->Button2->IsThisEnabled());

    frame->dispatcher.OnOperationResult(wavenest::opWlanStatus, startedTwoClients, "", 0,
                                        wavenest::ResultQueue::clients);
    EXPECT_FALSE(frame->Button2->IsThisEnabled()) << "refresh";
    frame->dispatcher.OnOperationResult(wavenest::opWlanSecurity, "", "", 0, wavenest::ResultQueue::main);
    EXPECT_FALSE(frame->Button2->IsThisEnabled()) << "security";

    // The engine consumes the sequence as it delivers the result; a Stop
    // offered by any earlier result is taken back.
    wavenest::ResetQueue(frame->engine->mainQueue);
    frame->Button2->Enable();
    frame->OnStopWifiButtonResult("", "", 0);
    EXPECT_FALSE(frame->Button2->IsThisEnabled());
}

// The sharing rows are progress, drawn black whatever the line showed before.
TEST_F(HotspotWindowTest, SharingProgressIsBlack) {
    frame->ShowStatus(56, 1);
    frame->ShowSharingProgress(54);
    EXPECT_EQ(Status(), "Applying Internet Connection Sharing");
    EXPECT_EQ(frame->statusText->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(frame->statusKind, 0);
    ChooseLanguage(2);
    EXPECT_EQ(frame->statusText->GetForegroundColour(), *wxBLACK) << "after a change of language";
}

// A network name is the user's text: "&" shows as typed, also when the
// start-up inspection finds the hotspot already running.
TEST_F(HotspotWindowTest, AnAmpersandInTheNetworkNameShowsOnTheHotspotLabel) {
    std::string output = startedTwoClients;
    output.replace(output.find("\"Cafe\""), 6, "\"Tom & Jerry\"");
    frame->dispatcher.OnOperationResult(wavenest::opWlanStatus, output, "", 0, wavenest::ResultQueue::main);
    EXPECT_EQ(frame->StaticText12->GetLabelText(), "Tom & Jerry is active");
}

TEST_F(HotspotWindowTest, InspectionQueuesSixEntriesAndSaysItChecks) {
    frame->statusRow = 41;
    frame->QueueHotspotInfo();
    EXPECT_EQ(MainEntries(), wavenest::InspectionSequence());
    EXPECT_EQ(Status(), "Checking wireless configuration");
    EXPECT_EQ(frame->statusText->GetForegroundColour(), blue);
    EXPECT_EQ(frame->statusKind, 2);
    EXPECT_EQ(frame->statusRow, 41);
}

// ---- Clients ----

namespace {
const std::string arpTwoClients =
    "  192.168.137.23        aa-bb-cc-dd-ee-01     dynamic   \n"
    "  192.168.137.40        aa-bb-cc-dd-ee-02     dynamic   \n"
    "  192.168.137.41        aa-bb-cc-dd-ee-02     dynamic   \n";
}

TEST_F(HotspotWindowTest, ClientListShowsAddressesAndTheCountWhileRunning) {
    frame->hotspotState = 1;
    frame->hotspotStatus.clientCount = "3";
    auto& t = frame->clientTable;
    t.clients[0] = {"", "aa:bb:cc:dd:ee:01"};
    t.clients[1] = {"", "aa:bb:cc:dd:ee:02"};
    t.clients[2] = {"", "aa:bb:cc:dd:ee:03"};  // no address yet
    t.lastClientIndex = 2;
    frame->StaticText7->SetLabel("-");
    frame->StaticText13->SetLabel("* There is no activated Hotspot ");

    frame->OnLoadClientsResult(arpTwoClients, "", 0);

    EXPECT_EQ(frame->StaticText7->GetLabel(), "3");
    EXPECT_EQ(frame->StaticText7->GetForegroundColour(), blue);
    EXPECT_EQ(frame->StaticText13->GetLabel(), "");
    ASSERT_EQ(frame->Grid1->GetNumberRows(), 3);
    EXPECT_EQ(frame->Grid1->GetCellValue(0, 0), "192.168.137.23");
    EXPECT_EQ(frame->Grid1->GetCellValue(0, 1), "AA:BB:CC:DD:EE:01");
    EXPECT_EQ(frame->Grid1->GetCellValue(1, 0), "192.168.137.40 / 192.168.137.41");
    EXPECT_EQ(frame->Grid1->GetCellValue(2, 0), "Authenticating...");
    EXPECT_EQ(frame->Grid1->GetCellValue(2, 1), "AA:BB:CC:DD:EE:03");

    // One client left: the next refresh shows exactly one row.
    t.lastClientIndex = 0;
    frame->hotspotStatus.clientCount = "1";
    frame->OnLoadClientsResult(arpTwoClients, "", 0);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 1);
    EXPECT_EQ(frame->StaticText7->GetLabel(), "1");

    // No client: "0" in red, the ARP table is not merged.
    t.lastClientIndex = -1;
    frame->hotspotStatus.clientCount = "0";
    frame->OnLoadClientsResult(arpTwoClients, "", 0);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 0);
    EXPECT_EQ(frame->StaticText7->GetLabel(), "0");
    EXPECT_EQ(frame->StaticText7->GetForegroundColour(), red);
}

TEST_F(HotspotWindowTest, DeviceColumnNamesTheMakerElseAPrivateAddressInTheLanguageShown) {
    frame->makers = wavenest::MakerTable::FromText("Acme Radio\tAABBCC\n");
    frame->hotspotState = 1;
    frame->hotspotStatus.clientCount = "3";
    auto& t = frame->clientTable;
    t.clients[0] = {"192.168.137.23", "aa:bb:cc:dd:ee:01"};
    t.clients[1] = {"192.168.137.40", "da:a1:19:00:00:02"};  // randomised
    t.clients[2] = {"192.168.137.41", "00:11:22:00:00:03"};  // not in the table
    t.lastClientIndex = 2;
    frame->OnLoadClientsResult("", "", 0);
    ASSERT_EQ(frame->Grid1->GetNumberCols(), 3);
    EXPECT_EQ(frame->Grid1->GetColLabelValue(2), "Device");
    EXPECT_EQ(frame->Grid1->GetCellValue(0, 2), "Acme Radio");
    EXPECT_EQ(frame->Grid1->GetCellValue(1, 2), "Private address");
    EXPECT_EQ(frame->Grid1->GetCellValue(2, 2), "");

    ChooseLanguage(2);  // French: the header and the text follow at once
    EXPECT_EQ(frame->Grid1->GetColLabelValue(2), "Appareil");
    EXPECT_EQ(frame->Grid1->GetCellValue(1, 2), wxString::FromUTF8("Adresse privée"));
    EXPECT_EQ(frame->Grid1->GetCellValue(0, 2), "Acme Radio");
}

TEST_F(HotspotWindowTest, ClientResultFailsOnlyWithErrorsAndANonZeroStatus) {
    struct Case {
        const char* name;
        int hotspotState;
        std::string errors;
        int exitStatus;
        int statusRowBefore;
        const char* status;  // nullptr: left as it was
        const char* count;
        const char* notice;
    };
    const Case cases[] = {
        // The filters exit 1 when the table is empty: that is no failure.
        {"empty table, running", 1, "", 1, 56, nullptr, "0", ""},
        {"failure, running", 1, "arp failed\n", 1, 56, "Hotspot couldn't be created", "0", ""},
        {"failure, none running", -1, "arp failed\n", 1, 41, "Hotspot couldn't be created", "-",
         "* There is no activated Hotspot "},
        {"errors but status 0, none running, status said running", -1, "warning\n", 0, 56,
         "Application is ready to manage WiFi Hotspots", "-", "* There is no activated Hotspot "},
        {"none running", -1, "", 0, 59, nullptr, "-", "* There is no activated Hotspot "},
    };
    for (const Case& c : cases) {
        frame->hotspotState = c.hotspotState;
        frame->hotspotStatus.clientCount = "0";
        frame->clientTable.lastClientIndex = -1;
        frame->StaticText7->SetLabel("0");
        frame->StaticText13->SetLabel("");
        frame->SetStatusBlue("before");
        frame->statusRow = c.statusRowBefore;

        frame->OnLoadClientsResult("", c.errors, c.exitStatus);

        EXPECT_EQ(Status(), c.status ? wxString::FromUTF8(c.status) : wxString("before")) << c.name;
        EXPECT_EQ(frame->StaticText7->GetLabel(), c.count) << c.name;
        EXPECT_EQ(frame->StaticText13->GetLabel(), c.notice) << c.name;
    }
}

TEST_F(HotspotWindowTest, RefreshButtonQueuesARefreshOnlyWhenOneCanRun) {
    // No hotspot: the list empties and says so.
    frame->clientTable.lastClientIndex = 0;
    frame->FillClientsGrid();
    Click(frame->Button4, wxEVT_BUTTON);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 0);
    EXPECT_EQ(frame->StaticText7->GetLabel(), "-");
    EXPECT_EQ(frame->StaticText13->GetLabel(), "* There is no activated Hotspot ");
    EXPECT_EQ(frame->engine->clientsQueue.lastIndex, -1);

    // Running: status and ARP queries on the clients queue, next automatic
    // refresh counted from now.
    frame->hotspotState = 1;
    frame->elapsedSeconds = 40;
    frame->refreshInterval = 9;
    // As if a command of the queue still ran, so that the entries stay to be
    // looked at (a refresh whose first command cannot start ends at once).
    frame->engine->clientsQueue.runningOperationId = wavenest::opWlanStatus;
    Click(frame->Button4, wxEVT_BUTTON);
    const auto& q = frame->engine->clientsQueue;
    EXPECT_EQ(wavenest::CommandList(q.slots.begin(), q.slots.begin() + (q.lastIndex + 1)),
              wavenest::ClientRefreshSequence());
    EXPECT_TRUE(frame->engine->clientsRefreshBusy);
    EXPECT_EQ(frame->nextRefreshAt, 49);
    EXPECT_EQ(frame->StaticText13->GetLabel(), "");

    // While that refresh is under way a click queues nothing more.
    frame->elapsedSeconds = 45;
    Click(frame->Button4, wxEVT_BUTTON);
    EXPECT_EQ(q.lastIndex, 3);
    EXPECT_EQ(frame->nextRefreshAt, 49);
}

// The window's focus and the resume from sleep refresh the list only for a
// running hotspot, with the main queue idle and no refresh under way.
TEST_F(HotspotWindowTest, FocusAndResumeRefreshOnlyARunningHotspotWhenNothingElseRuns) {
    struct Case {
        const char* name;
        int hotspotState;
        bool mainBusy;
        bool refreshBusy;
        bool refreshes;
    };
    const Case cases[] = {
        {"running, nothing else runs", 1, false, false, true},
        {"being created", 0, false, false, false},
        {"no hotspot", -1, false, false, false},
        {"the main queue runs a command", 1, true, false, false},
        {"a refresh is under way", 1, false, true, false},
    };
    auto& engine = *frame->engine;
    for (const Case& c : cases) {
        wavenest::ResetQueue(engine.clientsQueue);
        // As if a command of the clients queue still ran, so that queued
        // entries stay to be looked at.
        engine.clientsQueue.runningOperationId = wavenest::opWlanStatus;
        engine.mainQueue.runningOperationId = c.mainBusy ? wavenest::opWlanStatus : "";
        engine.clientsRefreshBusy = c.refreshBusy;
        frame->hotspotState = c.hotspotState;
        frame->RefreshClientsIfIdle();
        EXPECT_EQ(engine.clientsQueue.lastIndex, c.refreshes ? 3 : -1) << c.name;
    }
}

// ---- Details ----

TEST_F(HotspotWindowTest, DetailsOpenOnOneClickAndCloseOnTheNext) {
    frame->Button3->Enable();
    Click(frame->Button3, wxEVT_BUTTON);
    EXPECT_EQ(OpenDetails(), nullptr) << "no hotspot, no details";

    frame->hotspotState = 1;
    frame->hotspotStatus.ssid = "Cafe";
    frame->hotspotStatus.bssid = "0a:1b:2c:3d:4e:5f";
    frame->hotspotStatus.userSecurityKey = "a&b|c(d)e!";
    frame->icsScopeAddress = "192.168.137.1";
    frame->icsDhcpAddress = "192.168.137.2";
    frame->Move(300, 200);
    wxYield();
    const wxPoint at = frame->GetPosition();

    Click(frame->Button3, wxEVT_BUTTON);
    DetailsWindow* details = OpenDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetId(), DetailsWindow::detailsWindowId);
    EXPECT_EQ(details->GetParent(), frame);
    EXPECT_EQ(details->GetTitle(), "Cafe details");
    // The QR code below the rows, whole pixels a module, the button below it.
    ASSERT_NE(details->JoinCode, nullptr);
    const wxSize code = details->JoinCode->GetSize();
    EXPECT_EQ(code.x, code.y);
    EXPECT_EQ(code.x % 4, 0);
    EXPECT_EQ(details->JoinCode->GetPosition(), wxPoint((397 - code.x) / 2, 192));
    EXPECT_EQ(details->JoinCode->GetBitmap().GetSize(), code);
    EXPECT_EQ(details->GetClientSize(), wxSize(397, 192 + code.y + 6 + 25 + 11));
    EXPECT_FALSE(details->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(details->HasFlag(wxSYSTEM_MENU));
    EXPECT_TRUE(details->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(details->GetPosition(), wxPoint(at.x - 20, at.y + 97));
    EXPECT_EQ(details->Button1->GetLabel(), "Close");
    EXPECT_EQ(details->Button1->GetPosition(), wxPoint(152, 192 + code.y + 6));
    EXPECT_EQ(details->Grid1->GetPosition(), wxPoint(2, 2));
    EXPECT_EQ(details->Grid1->GetSize(), wxSize(388, 185));
    EXPECT_EQ(details->Grid1->GetColSize(0), 185);
    EXPECT_EQ(details->Grid1->GetColSize(1), 195);
    EXPECT_FALSE(details->Grid1->IsEditable());
    ASSERT_EQ(details->Grid1->GetNumberRows(), 9);
    EXPECT_EQ(details->Grid1->GetCellValue(0, 0), "SSID name: ");
    EXPECT_EQ(details->Grid1->GetCellValue(0, 1), "Cafe");
    EXPECT_EQ(details->Grid1->GetCellValue(4, 1), "0A:1B:2C:3D:4E:5F");
    EXPECT_EQ(details->Grid1->GetCellValue(5, 1), "192.168.137.1 / 192.168.137.2");
    EXPECT_EQ(details->Grid1->GetCellValue(7, 1), "-");
    EXPECT_EQ(details->Grid1->GetCellValue(8, 0), "User security key: ");
    EXPECT_EQ(details->Grid1->GetCellValue(8, 1), "a&b|c(d)e!");

    // The copy is taken at opening.
    frame->hotspotStatus.ssid = "Other";
    EXPECT_EQ(details->Grid1->GetCellValue(0, 1), "Cafe");

    Click(frame->Button3, wxEVT_BUTTON);
    EXPECT_EQ(OpenDetails(), nullptr) << "the second click closes it";
    wxYield();

    Click(frame->Button3, wxEVT_BUTTON);
    details = OpenDetails();
    ASSERT_NE(details, nullptr) << "the third opens a new one";
    EXPECT_EQ(details->Grid1->GetCellValue(0, 1), "Other");

    // Its own button closes it.
    Click(details->Button1, wxEVT_BUTTON);
    EXPECT_EQ(OpenDetails(), nullptr);

    // Without a key there is nothing to join: the window as it always was.
    wxYield();
    frame->hotspotStatus.userSecurityKey.clear();
    Click(frame->Button3, wxEVT_BUTTON);
    details = OpenDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->JoinCode, nullptr);
    EXPECT_EQ(details->GetClientSize(), wxSize(397, 228));
    EXPECT_EQ(details->Button1->GetPosition(), wxPoint(152, 192));
}

TEST_F(HotspotWindowTest, DetailsTitleFollowsTheLanguage) {
    frame->hotspotState = 1;
    frame->hotspotStatus.ssid = "Cafe";
    ChooseLanguage(1);
    Click(frame->Button3, wxEVT_BUTTON);
    DetailsWindow* details = OpenDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetTitle(), "Detalii Cafe");
    EXPECT_EQ(details->Button1->GetLabel(), wxString::FromUTF8(wavenest::LanguageText(1, 84)));
    details->Destroy();
    wxYield();
}

// ---- The tick ----

TEST_F(HotspotWindowTest, TickStartsTheSavedHotspotOnceAndAsksForTheUpdateCheckOnce) {
    FillValidInputs("Cafe", "secret123");
    frame->CheckBox1->Enable();
    frame->CheckBox2->Enable();
    frame->CheckBox2->SetValue(true);
    frame->startHotspotWithProgram = true;
    frame->checkForUpdates = true;
    frame->autoRefreshClients = false;

    wxTimerEvent tick(frame->secondTimer);
    frame->OnSecondTick(tick);
    EXPECT_FALSE(frame->startHotspotWithProgram);
    EXPECT_FALSE(frame->checkForUpdates);
    EXPECT_EQ(frame->hotspotState, 0);
    EXPECT_EQ(MainEntries(), *wavenest::CreateAndStartSequence("Cafe", "secret123"));
    EXPECT_EQ(frame->elapsedSeconds, 0);
    EXPECT_EQ(frame->tickCount, 1u);

    frame->OnSecondTick(tick);
    EXPECT_EQ(frame->engine->mainQueue.lastIndex, 8) << "started once";
    EXPECT_EQ(frame->elapsedSeconds, 1);
}

TEST_F(HotspotWindowTest, TickWaitsForTheInspectionBeforeTheSavedStart) {
    FillValidInputs("Cafe", "secret123");
    frame->CheckBox2->Enable();
    frame->CheckBox2->SetValue(true);
    frame->startHotspotWithProgram = true;
    frame->autoRefreshClients = false;
    wavenest::EnqueueWhole(frame->engine->mainQueue, wavenest::InspectionSequence());

    wxTimerEvent tick(frame->secondTimer);
    frame->OnSecondTick(tick);
    EXPECT_TRUE(frame->startHotspotWithProgram) << "a sequence still waits";
    EXPECT_EQ(frame->hotspotState, -1);

    // A hotspot found running by the inspection cancels the saved start.
    frame->hotspotState = 1;
    frame->OnSecondTick(tick);
    EXPECT_FALSE(frame->startHotspotWithProgram);
}

namespace {

// A "cmd" (and "netsh", "cscript") first on PATH that notes each command line and takes a while over
// the sharing script, and a data folder holding that script: a Start that
// has to remove an old sharing waits in it while the window's events go on.
class SlowSharingScript {
public:
    SlowSharingScript(WavenestFrame* frame, const std::filesystem::path& scratch) : log_(scratch / "cmd.log") {
        namespace fs = std::filesystem;
        const fs::path bin = scratch / "bin";
        const fs::path data = scratch / "data";
        fs::create_directories(bin);
        fs::create_directories(data);
        std::ofstream(data / "ics.vbs") << "' the sharing script\n";
        const fs::path cmd = bin / "cmd";
        std::ofstream(cmd) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" << log_.string()
                           << "\"\ncase \"$*\" in *ics.vbs*) sleep 0.6 ;; esac\n";
        fs::permissions(cmd, fs::perms::owner_all);
        // The create and security commands run netsh without cmd, and the
        // sharing script runs under the console host without it.
        fs::copy_file(cmd, bin / "netsh");
        fs::copy_file(cmd, bin / "cscript");
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
        frame->files.dataFolder = data.string() + "/";
        frame->sharing.sharingActive = true;
        frame->sharing.sharedConnection = "Old";
    }
    ~SlowSharingScript() { ::setenv("PATH", oldPath_.c_str(), 1); }

    int Runs(const std::string& what) const {
        std::ifstream log(log_);
        int runs = 0;
        for (std::string line; std::getline(log, line);) runs += line.find(what) != std::string::npos;
        return runs;
    }

private:
    std::filesystem::path log_;
    std::string oldPath_;
};

// Lets the queued commands run to their end.
void DrainMainQueue(WavenestFrame* frame) {
    const auto& q = frame->engine->mainQueue;
    for (int i = 0; i < 500 && (q.lastIndex >= 0 || !q.Idle()); ++i) {
        wxMilliSleep(10);
        wxYield();
    }
}

}  // namespace

// The saved start runs a Start whose sharing step waits for a script while
// the window's events go on. A tick arriving inside that wait must not start
// the saved hotspot a second time.
TEST_F(HotspotWindowTest, ATickInsideTheSavedStartsWaitStartsNothingMore) {
    FillValidInputs("Cafe", "secret123");  // ad hoc: the old sharing is removed first
    const SlowSharingScript script(frame, scratch);
    frame->CheckBox2->Enable();
    frame->CheckBox2->SetValue(true);
    frame->startHotspotWithProgram = true;
    frame->autoRefreshClients = false;

    frame->secondTimer.Start(50);  // several ticks fall inside the script's wait
    wxTimerEvent tick(frame->secondTimer);
    frame->OnSecondTick(tick);
    frame->secondTimer.Stop();
    EXPECT_GT(frame->tickCount, 2u) << "ticks ran inside the wait";
    DrainMainQueue(frame);

    EXPECT_EQ(script.Runs("ics.vbs"), 1) << "one start removed the old sharing";
    EXPECT_EQ(script.Runs("set hostednetwork"), 1);
    EXPECT_EQ(frame->hotspotState, 1);
    EXPECT_EQ(Status(), "A hotspot is currently running on this computer");
}

// The same wait after a click on Start: a second click inside it does nothing.
TEST_F(HotspotWindowTest, ASecondClickOnStartInsideItsWaitStartsNothingMore) {
    FillValidInputs("Cafe", "secret123");
    const SlowSharingScript script(frame, scratch);
    for (wxWindow* w : Inputs()) w->Enable();
    frame->autoRefreshClients = false;

    OneShot secondClick([this] { Click(frame->Button1, wxEVT_BUTTON); });
    secondClick.StartOnce(200);
    Click(frame->Button1, wxEVT_BUTTON);
    EXPECT_FALSE(secondClick.IsRunning()) << "the second click came inside the wait";
    DrainMainQueue(frame);

    EXPECT_EQ(script.Runs("ics.vbs"), 1) << "one start removed the old sharing";
    EXPECT_EQ(script.Runs("set hostednetwork"), 1);
    EXPECT_EQ(frame->hotspotState, 1);
    EXPECT_EQ(Status(), "A hotspot is currently running on this computer");
}

// The start reads the name and the password once, checks them and uses that
// copy: what is typed while it waits for the sharing script never reaches netsh.
TEST_F(HotspotWindowTest, TextTypedInsideTheStartsWaitIsNotWhatStarts) {
    FillValidInputs("Cafe", "secret123");
    const SlowSharingScript script(frame, scratch);
    for (wxWindow* w : Inputs()) w->Enable();
    frame->autoRefreshClients = false;

    OneShot typing([this] {
        frame->TextCtrl1->SetValue("not checked & x");
        frame->TextCtrl2->SetValue("short");
    });
    typing.StartOnce(200);
    Click(frame->Button1, wxEVT_BUTTON);
    EXPECT_FALSE(typing.IsRunning()) << "the typing came inside the wait";
    DrainMainQueue(frame);

    EXPECT_EQ(script.Runs("set hostednetwork mode=allow ssid=\"Cafe\" key=\"secret123\""), 1);
    EXPECT_EQ(script.Runs("not checked"), 0);
    EXPECT_EQ(frame->hotspotState, 1);
}

TEST_F(HotspotWindowTest, NoticesFollowTheRefreshesAfterTheFirstAndTheBoxIsKept) {
    SimulatedHost host;  // the registry the box is kept in
    std::vector<wxString> notices;
    frame->showNotice = [&](const wxString& title, const wxString& message) {
        notices.push_back(title + " | " + message);
    };
    frame->makers = wavenest::MakerTable::FromText("Apple\t8C8590\n");
    frame->hotspotState = 1;
    frame->hotspotStatus.ssid = "Cafe";
    auto& t = frame->clientTable;
    const auto refresh = [&](std::vector<std::string> macs) {
        t.lastClientIndex = static_cast<int>(macs.size()) - 1;
        for (std::size_t i = 0; i < macs.size(); ++i) t.clients[i] = {"", macs[i]};
        frame->hotspotStatus.clientCount = std::to_string(macs.size());
        frame->OnLoadClientsResult("", "", 0);
    };
    EXPECT_TRUE(frame->NotifyBox->GetValue()) << "on by default";

    refresh({"aa:00:00:00:00:01"});  // the first after a start: what is there already
    EXPECT_TRUE(notices.empty());
    refresh({"aa:00:00:00:00:01", "8c:85:90:12:34:56"});
    refresh({"8c:85:90:12:34:56"});
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], "Apple joined Cafe | 8C:85:90:12:34:56");
    EXPECT_EQ(notices[1], "AA:00:00:00:00:01 left Cafe | AA:00:00:00:00:01");

    ClickCheckBox(frame->NotifyBox, false);
    EXPECT_EQ(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueNotifyClients), "0");
    refresh({});
    EXPECT_EQ(notices.size(), 2u) << "none with the box cleared";
    frame->LoadNotifySetting();
    EXPECT_FALSE(frame->NotifyBox->GetValue()) << "kept in the registry";

    // A stop forgets the clients: the next start's first refresh says nothing.
    ClickCheckBox(frame->NotifyBox, true);
    frame->hotspotState = -1;
    frame->OnLoadClientsResult("", "", 0);
    frame->hotspotState = 1;
    refresh({"aa:00:00:00:00:09"});
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueNotifyClients), "1");
}
