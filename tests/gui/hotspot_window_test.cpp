// Start, stop, the client list, the details window and the tick, in the
// window itself. No command runs here (there is no "cmd" on PATH, so nothing
// starts and the queues keep what was put in them); results are delivered to
// the handlers the way the sequences deliver them.
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "app/constants.h"
#include "system/system_operations.h"
#include "engine/operation_ids.h"
#include "frame_fixture.h"
#include "simulated_host.h"
#include "ui/details_window.h"
#include "language/text_rows.h"
#include "hotspot/hotspot_commands.h"
#include "hotspot/start_stop_state.h"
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
        Probe(frame).secondTimer().Stop();
        Probe(frame).engine().sleep = [this](unsigned long ms) {
            happenings.push_back({"pause " + std::to_string(ms), Status()});
        };
        Probe(frame).messageBox() = [this](const wxString& text, const wxString& caption) {
            happenings.push_back({"box " + caption.utf8_string() + ": " + text.utf8_string(), Status()});
        };
        // Nothing left of the start-up inspection.
        wavenest::ResetQueue(Probe(frame).engine().mainQueue);
        // The system takes the network's set-up as asked, unless a test says otherwise.
        Probe(frame).hostedNetwork().setUp = [this](const std::string& ssid, const std::string& key) {
            setUps.push_back(ssid + "|" + key);
            return setUpAnswer;
        };
    }

    // What the Starts asked the system to set up ("ssid|key"), and its answer.
    std::vector<std::string> setUps;
    wavenest::HostedNetworkSetupResult setUpAnswer{wavenest::HostedNetworkSetup::done, 0, 0};

    wxString Status() const { return Ui(frame).statusText->GetLabel(); }

    void FillValidInputs(const wxString& ssid, const wxString& key) {
        Ui(frame).configurationPage->networkName->ChangeValue(ssid);
        Ui(frame).configurationPage->password->ChangeValue(key);
        if (Ui(frame).configurationPage->sharedConnection->GetCount() == 0)
            Ui(frame).configurationPage->sharedConnection->Append("Without Internet access(Ad-hoc)");
        Ui(frame).configurationPage->sharedConnection->SetSelection(0);
    }

    // The inputs as a finished start leaves them: everything locked.
    void LockInputs() {
        for (wxWindow* w : Inputs()) w->Disable();
        Ui(frame).configurationPage->stopButton->Enable();
    }

    std::vector<wxWindow*> Inputs() const {
        return {Ui(frame).configurationPage->networkName,
                Ui(frame).configurationPage->password,
                Ui(frame).configurationPage->sharedConnection,
                Ui(frame).configurationPage->rememberBox,
                Ui(frame).configurationPage->startWithProgramBox,
                Ui(frame).configurationPage->startButton,
                Ui(frame).configurationPage->refreshConnectionsButton};
    }

    wavenest::CommandList MainEntries() const {
        const auto& q = Probe(frame).engine().mainQueue;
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

TEST_F(HotspotWindowTest, StartLocksTheInputsSetsTheKeyUpAsTypedAndQueuesTheStart) {
    FillValidInputs("Cafe", "a&b|c(d)e!");
    for (wxWindow* w : Inputs()) w->Enable();

    frame->StartHotspot();

    EXPECT_EQ(setUps, std::vector<std::string>{"Cafe|a&b|c(d)e!"});
    EXPECT_EQ(MainEntries(), wavenest::CreateAndStartSequence());
    for (const auto& entry : MainEntries()) EXPECT_EQ(entry.commandLine.find("a&b"), std::string::npos);
    EXPECT_EQ(Status(), "Creating virtual hotspot");
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(Probe(frame).statusLine().row, 53);
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::progress);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::creating);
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
    ASSERT_TRUE(wavenest::EnqueueWhole(Probe(frame).engine().mainQueue, expected));

    frame->StartHotspot();

    const auto start = wavenest::CreateAndStartSequence();
    expected.insert(expected.end(), start.begin(), start.end());
    EXPECT_EQ(MainEntries(), expected);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::creating);

    Probe(frame).hostedNetwork().OnWlanStatusResult(notStarted, "", 0);
    Probe(frame).hostedNetwork().OnWlanSecurityResult("", "", 0);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::creating);
    for (wxWindow* w : Inputs()) EXPECT_FALSE(w->IsThisEnabled()) << w->GetName();
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    EXPECT_EQ(Status(), "Creating virtual hotspot");
}

TEST_F(HotspotWindowTest, StartWithoutRoomForAllOfItQueuesNothingOfIt) {
    FillValidInputs("Cafe", "secret123");
    for (int i = 0; i < wavenest::queueSlots - 6; ++i)
        wavenest::Enqueue(Probe(frame).engine().mainQueue, "x", wavenest::opEnd);
    const auto before = MainEntries();

    frame->StartHotspot();

    EXPECT_EQ(MainEntries(), before) << "no part of the Start is queued";
    EXPECT_EQ(Status(), "Hotspot couldn't be created");
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
    EXPECT_TRUE(Ui(frame).configurationPage->startButton->IsThisEnabled());
}

TEST_F(HotspotWindowTest, FailedCreationAndFailedFirstStartGiveTheInputsBack) {
    const std::string notReady =
        "The hosted network couldn't be started.\n"
        "The group or resource is not in the correct state to perform the requested operation.\n";
    struct Case {
        const char* name;
        void (wavenest::HostedNetworkBackend::*branch)(const std::string&, const std::string&, int);
        std::string output;
        const char* status;
        int row;
        std::vector<std::string> happenings;
    };
    const std::string box =
        "box Error: " + wavenest::LanguageText(0, 104);
    const Case cases[] = {
        {"create", &wavenest::HostedNetworkBackend::OnCreateWifiResult, "", "Hotspot couldn't be created", 63, {}},
        {"first start, adapter not ready", &wavenest::HostedNetworkBackend::OnStartWifi1Result, notReady,
         "Hotspot couldn't be started", 64, {box, "pause 700"}},
        {"first start, other failure", &wavenest::HostedNetworkBackend::OnStartWifi1Result, "Access is denied.\n",
         "Hotspot couldn't be started", 64, {"pause 700"}},
        // The text counts only on a complete line.
        {"first start, answer without line end", &wavenest::HostedNetworkBackend::OnStartWifi1Result,
         "The group or resource is not in the correct state to perform the requested operation.",
         "Hotspot couldn't be started", 64, {"pause 700"}},
    };
    for (const Case& c : cases) {
        happenings.clear();
        LockInputs();
        Probe(frame).hotspot().state = wavenest::HotspotState::creating;
        (Probe(frame).hostedNetwork().*c.branch)(c.output, "", 1);

        EXPECT_EQ(Status(), c.status) << c.name;
        EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), red) << c.name;
        EXPECT_EQ(Probe(frame).statusLine().row, c.row) << c.name;
        EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::error) << c.name;
        EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none) << c.name;
        for (wxWindow* w : Inputs()) EXPECT_TRUE(w->IsThisEnabled()) << c.name << " " << w->GetName();
        EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled()) << c.name;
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
    Probe(frame).hotspot().state = wavenest::HotspotState::creating;
    Ui(frame).clientsPage->clientCount->SetLabel("-");
    Ui(frame).clientsPage->noHotspotNotice->SetLabel("* There is no activated Hotspot ");
    Probe(frame).network().sharing.shareOnStart = false;  // a Start that shares nothing

    Probe(frame).hostedNetwork().OnCreateAndStartResult("The hosted network started.\n", "", 0);

    ASSERT_EQ(happenings.size(), 1u);
    EXPECT_EQ(happenings[0].what, "pause 330");
    EXPECT_EQ(Status(), "A hotspot is currently running on this computer");
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), blue);
    EXPECT_EQ(Probe(frame).statusLine().row, 56);
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::ready);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "0");
    EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), "");
    // Stop waits for the status query to confirm the hotspot.
    EXPECT_FALSE(Ui(frame).configurationPage->startButton->IsThisEnabled());

    // Sharing was asked for and nothing is shared: the running hotspot is ad hoc, and the user is told.
    happenings.clear();
    Probe(frame).network().sharing.shareOnStart = true;
    Probe(frame).network().sharing.sharedConnection.clear();
    Probe(frame).hostedNetwork().OnCreateAndStartResult("The hosted network started.\n", "", 0);
    ASSERT_EQ(happenings.size(), 2u);
    EXPECT_EQ(happenings[1].what,
              "box Information: The internet sharing could not be applied. The running hotspot is ad hoc.");
    Probe(frame).network().sharing.sharedConnection = "Ethernet";
    happenings.clear();
    Probe(frame).hostedNetwork().OnCreateAndStartResult("The hosted network started.\n", "", 0);
    EXPECT_EQ(happenings.size(), 1u);
}

TEST_F(HotspotWindowTest, StopQueuesItsSequenceAndItsResultLeavesTheWindowReady) {
    LockInputs();
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Ui(frame).configurationPage->detailsButton->Enable();
    Ui(frame).configurationPage->hotspotLabel->SetLabel("Cafe is active");
    Probe(frame).statusLine().hotspotLabelRow = 73;

    Click(Ui(frame).configurationPage->stopButton, wxEVT_BUTTON);
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    EXPECT_EQ(MainEntries(), wavenest::StopSequence());

    for (const int exitStatus : {0, 1}) {  // whatever the stop command reported
        happenings.clear();
        Probe(frame).hostedNetwork().OnStopWifiButtonResult("", exitStatus ? "error\n" : "", exitStatus);
        ASSERT_EQ(happenings.size(), 1u);
        EXPECT_EQ(happenings[0].what, "pause 750");
        EXPECT_EQ(Status(), "Application is ready to activate Virtual Hotspots");
        EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), blue);
        EXPECT_EQ(Probe(frame).statusLine().row, 59);
        EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::ready);
        EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
        EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "No HotSpot is active");
        EXPECT_EQ(Probe(frame).statusLine().hotspotLabelRow, 72);
        EXPECT_FALSE(Ui(frame).configurationPage->detailsButton->IsThisEnabled());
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
    ASSERT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::creating);
    // The refreshes below were asked after the Start began.
    Probe(frame).hostedNetwork().Own().refreshAskedAtChange = Probe(frame).hostedNetwork().Own().startStopChanges;

    for (const std::string* output : {&notStarted, &startedTwoClients}) {
        Probe(frame).hostedNetwork().OnRefreshStatusResult(*output, "", 0);
        EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::creating);
        for (wxWindow* w : Inputs()) EXPECT_FALSE(w->IsThisEnabled()) << w->GetName();
        EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
        EXPECT_FALSE(Ui(frame).configurationPage->detailsButton->IsThisEnabled());
        EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "No HotSpot is active");
        EXPECT_EQ(Status(), "Creating virtual hotspot");
    }
    EXPECT_EQ(Probe(frame).hotspot().clientTable.lastClientIndex, 1) << "the clients it saw are still listed";

    // The creation failed midway (the rest of its sequence dropped): the
    // Start's own status query brings the window to what the system says.
    wavenest::ResetQueue(Probe(frame).engine().mainQueue);
    Probe(frame).hostedNetwork().OnWlanStatusResult(notStarted, "", 0);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
    EXPECT_TRUE(Ui(frame).configurationPage->startButton->IsThisEnabled());
}

// A refresh asked before a Stop and answered after the Stop's result tells of
// the time before: it brings back neither the running picture nor its clients.
// Nor does one asked before a Start that has ended since.
TEST_F(HotspotWindowTest, ARefreshAskedBeforeTheLastStartOrStopChangesNothing) {
    LockInputs();
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Probe(frame).hostedNetwork().Own().refreshAskedAtChange = Probe(frame).hostedNetwork().Own().startStopChanges;
    Click(Ui(frame).configurationPage->stopButton, wxEVT_BUTTON);
    Probe(frame).hostedNetwork().OnStopWifiButtonResult("", "", 0);
    wavenest::ResetQueue(Probe(frame).engine().mainQueue);  // the Stop's sequence has ended
    ASSERT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
    ASSERT_TRUE(wavenest::RefreshMaySetStartStop(Probe(frame).hotspot().state, Probe(frame).engine().mainQueue));

    Probe(frame).hostedNetwork().OnRefreshStatusResult(startedTwoClients, "", 0);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "No HotSpot is active");
    EXPECT_TRUE(Ui(frame).configurationPage->startButton->IsThisEnabled());
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    EXPECT_FALSE(Ui(frame).configurationPage->detailsButton->IsThisEnabled());
    EXPECT_EQ(Probe(frame).hotspot().clientTable.lastClientIndex, -1);

    // Running again after a Start; a "Not started" asked before it arrives late.
    Probe(frame).hostedNetwork().Own().refreshAskedAtChange = Probe(frame).hostedNetwork().Own().startStopChanges;
    FillValidInputs("Cafe", "secret123");
    frame->StartHotspot();
    wavenest::ResetQueue(Probe(frame).engine().mainQueue);
    Probe(frame).hostedNetwork().OnWlanStatusResult(startedTwoClients, "", 0);
    ASSERT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);
    Probe(frame).hostedNetwork().OnRefreshStatusResult(notStarted, "", 0);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);
    EXPECT_TRUE(Ui(frame).configurationPage->detailsButton->IsThisEnabled());
    EXPECT_EQ(Probe(frame).hotspot().clientTable.lastClientIndex, 1);
}

// Stop, once clicked, stays off: a refresh or the security query that still
// read "Started" before the stop ran does not offer it again, and the stop's
// result leaves it off.
TEST_F(HotspotWindowTest, StopStaysOffFromItsClickThroughItsResult) {
    LockInputs();
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Click(Ui(frame).configurationPage->stopButton, wxEVT_BUTTON);
    ASSERT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());

    Probe(frame).hostedNetwork().OnRefreshStatusResult(startedTwoClients, "", 0);
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled()) << "refresh";
    Probe(frame).hostedNetwork().OnWlanSecurityResult("", "", 0);
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled()) << "security";

    // The engine consumes the sequence as it delivers the result; a Stop
    // offered by any earlier result is taken back.
    wavenest::ResetQueue(Probe(frame).engine().mainQueue);
    Ui(frame).configurationPage->stopButton->Enable();
    Probe(frame).hostedNetwork().OnStopWifiButtonResult("", "", 0);
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
}

// The sharing rows are progress, drawn black whatever the line showed before.
TEST_F(HotspotWindowTest, SharingProgressIsBlack) {
    frame->ShowStatus(56, wavenest::StatusKind::ready);
    frame->ShowSharingProgress(54);
    EXPECT_EQ(Status(), "Applying Internet Connection Sharing");
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::progress);
    ChooseLanguage(2);
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), *wxBLACK) << "after a change of language";
}

// A network name is the user's text: "&" shows as typed, also when the
// start-up inspection finds the hotspot already running.
TEST_F(HotspotWindowTest, AnAmpersandInTheNetworkNameShowsOnTheHotspotLabel) {
    std::string output = startedTwoClients;
    output.replace(output.find("\"Cafe\""), 6, "\"Tom & Jerry\"");
    Probe(frame).hostedNetwork().OnWlanStatusResult(output, "", 0);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabelText(), "Tom & Jerry is active");
}

TEST_F(HotspotWindowTest, InspectionQueuesSixEntriesAndSaysItChecks) {
    Probe(frame).statusLine().row = 41;
    Probe(frame).QueueInspection();
    EXPECT_EQ(MainEntries(), wavenest::InspectionSequence());
    EXPECT_EQ(Status(), "Checking wireless configuration");
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), blue);
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::kept);
    EXPECT_EQ(Probe(frame).statusLine().row, 41);
}

// ---- Clients ----

namespace {
const std::string arpTwoClients =
    "  192.168.137.23        aa-bb-cc-dd-ee-01     dynamic   \n"
    "  192.168.137.40        aa-bb-cc-dd-ee-02     dynamic   \n"
    "  192.168.137.41        aa-bb-cc-dd-ee-02     dynamic   \n";
}

TEST_F(HotspotWindowTest, ClientListShowsAddressesAndTheCountWhileRunning) {
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Probe(frame).hotspot().status.clientCount = "3";
    auto& t = Probe(frame).hotspot().clientTable;
    t.clients[0] = {"", "aa:bb:cc:dd:ee:01"};
    t.clients[1] = {"", "aa:bb:cc:dd:ee:02"};
    t.clients[2] = {"", "aa:bb:cc:dd:ee:03"};  // no address yet
    t.lastClientIndex = 2;
    Ui(frame).clientsPage->clientCount->SetLabel("-");
    Ui(frame).clientsPage->noHotspotNotice->SetLabel("* There is no activated Hotspot ");

    Probe(frame).hostedNetwork().OnLoadClientsResult(arpTwoClients, "", 0);

    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "3");
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetForegroundColour(), blue);
    EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), "");
    ASSERT_EQ(Ui(frame).clientsPage->grid->GetNumberRows(), 3);
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(0, 0), "192.168.137.23");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(0, 1), "AA:BB:CC:DD:EE:01");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(1, 0), "192.168.137.40 / 192.168.137.41");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(2, 0), "Authenticating...");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(2, 1), "AA:BB:CC:DD:EE:03");

    // One client left: the next refresh shows exactly one row.
    t.lastClientIndex = 0;
    Probe(frame).hotspot().status.clientCount = "1";
    Probe(frame).hostedNetwork().OnLoadClientsResult(arpTwoClients, "", 0);
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetNumberRows(), 1);
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "1");

    // No client: "0" in red, the ARP table is not merged.
    t.lastClientIndex = -1;
    Probe(frame).hotspot().status.clientCount = "0";
    Probe(frame).hostedNetwork().OnLoadClientsResult(arpTwoClients, "", 0);
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetNumberRows(), 0);
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "0");
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetForegroundColour(), red);
}

TEST_F(HotspotWindowTest, DeviceColumnNamesTheMakerElseAPrivateAddressInTheLanguageShown) {
    Probe(frame).makers() = wavenest::MakerTable::FromText("Acme Radio\tACBBCC\n");
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Probe(frame).hotspot().status.clientCount = "3";
    auto& t = Probe(frame).hotspot().clientTable;
    t.clients[0] = {"192.168.137.23", "ac:bb:cc:dd:ee:01"};
    t.clients[1] = {"192.168.137.40", "da:a1:19:00:00:02"};  // randomised
    t.clients[2] = {"192.168.137.41", "00:11:22:00:00:03"};  // not in the table
    t.lastClientIndex = 2;
    Probe(frame).hostedNetwork().OnLoadClientsResult("", "", 0);
    ASSERT_EQ(Ui(frame).clientsPage->grid->GetNumberCols(), 3);
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetColLabelValue(2), "Device");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(0, 2), "Acme Radio");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(1, 2), "Private address");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(2, 2), "");

    ChooseLanguage(2);  // French: the header and the text follow at once
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetColLabelValue(2), "Appareil");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(1, 2), wxString::FromUTF8("Adresse privée"));
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(0, 2), "Acme Radio");
}

TEST_F(HotspotWindowTest, ClientResultFailsOnlyWithErrorsAndANonZeroStatus) {
    struct Case {
        const char* name;
        wavenest::HotspotState hotspotState;
        std::string errors;
        int exitStatus;
        int statusRowBefore;
        const char* status;  // nullptr: left as it was
        const char* count;
        const char* notice;
    };
    const Case cases[] = {
        // The filters exit 1 when the table is empty: that is no failure.
        {"empty table, running", wavenest::HotspotState::running, "", 1, 56, nullptr, "0", ""},
        {"failure, running", wavenest::HotspotState::running, "arp failed\n", 1, 56, "Hotspot couldn't be created", "0",
         ""},
        {"failure, none running", wavenest::HotspotState::none, "arp failed\n", 1, 41, "Hotspot couldn't be created",
         "-", "* There is no activated Hotspot "},
        {"errors but status 0, none running, status said running", wavenest::HotspotState::none, "warning\n", 0, 56,
         "Application is ready to manage WiFi Hotspots", "-", "* There is no activated Hotspot "},
        {"none running", wavenest::HotspotState::none, "", 0, 59, nullptr, "-", "* There is no activated Hotspot "},
    };
    for (const Case& c : cases) {
        Probe(frame).hotspot().state = c.hotspotState;
        Probe(frame).hotspot().status.clientCount = "0";
        Probe(frame).hotspot().clientTable.lastClientIndex = -1;
        Ui(frame).clientsPage->clientCount->SetLabel("0");
        Ui(frame).clientsPage->noHotspotNotice->SetLabel("");
        Probe(frame).PaintStatus("before", wavenest::StatusKind::ready);
        Probe(frame).statusLine().row = c.statusRowBefore;

        Probe(frame).hostedNetwork().OnLoadClientsResult("", c.errors, c.exitStatus);

        EXPECT_EQ(Status(), c.status ? wxString::FromUTF8(c.status) : wxString("before")) << c.name;
        EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), c.count) << c.name;
        EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), c.notice) << c.name;
    }
}

TEST_F(HotspotWindowTest, RefreshButtonQueuesARefreshOnlyWhenOneCanRun) {
    // No hotspot: the list empties and says so.
    Probe(frame).hotspot().clientTable.lastClientIndex = 0;
    frame->FillClientsGrid();
    Click(Ui(frame).clientsPage->refreshButton, wxEVT_BUTTON);
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetNumberRows(), 0);
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "-");
    EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), "* There is no activated Hotspot ");
    EXPECT_EQ(Probe(frame).engine().clientsQueue.lastIndex, -1);

    // Running: status and ARP queries on the clients queue, next automatic
    // refresh counted from now.
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Probe(frame).tick().elapsedSeconds = 40;
    Probe(frame).tick().refreshInterval = 9;
    // As if a command of the queue still ran, so that the entries stay to be
    // looked at (a refresh whose first command cannot start ends at once).
    Probe(frame).engine().clientsQueue.running.operationId = wavenest::opWlanStatus;
    Click(Ui(frame).clientsPage->refreshButton, wxEVT_BUTTON);
    const auto& q = Probe(frame).engine().clientsQueue;
    EXPECT_EQ(wavenest::CommandList(q.slots.begin(), q.slots.begin() + (q.lastIndex + 1)),
              wavenest::ClientRefreshSequence());
    EXPECT_TRUE(Probe(frame).engine().clientsRefreshBusy);
    EXPECT_EQ(Probe(frame).tick().nextRefreshAt, 49);
    EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), "");

    // While that refresh is under way a click queues nothing more.
    Probe(frame).tick().elapsedSeconds = 45;
    Click(Ui(frame).clientsPage->refreshButton, wxEVT_BUTTON);
    EXPECT_EQ(q.lastIndex, 3);
    EXPECT_EQ(Probe(frame).tick().nextRefreshAt, 49);
}

// The window's focus and the resume from sleep refresh the list only for a
// running hotspot, with the main queue idle and no refresh under way.
TEST_F(HotspotWindowTest, FocusAndResumeRefreshOnlyARunningHotspotWhenNothingElseRuns) {
    struct Case {
        const char* name;
        wavenest::HotspotState hotspotState;
        bool mainBusy;
        bool refreshBusy;
        bool refreshes;
    };
    const Case cases[] = {
        {"running, nothing else runs", wavenest::HotspotState::running, false, false, true},
        {"being created", wavenest::HotspotState::creating, false, false, false},
        {"no hotspot", wavenest::HotspotState::none, false, false, false},
        {"the main queue runs a command", wavenest::HotspotState::running, true, false, false},
        {"a refresh is under way", wavenest::HotspotState::running, false, true, false},
    };
    auto& engine = Probe(frame).engine();
    for (const Case& c : cases) {
        wavenest::ResetQueue(engine.clientsQueue);
        // As if a command of the clients queue still ran, so that queued
        // entries stay to be looked at.
        engine.clientsQueue.running.operationId = wavenest::opWlanStatus;
        engine.mainQueue.running.operationId = c.mainBusy ? wavenest::opWlanStatus : "";
        engine.clientsRefreshBusy = c.refreshBusy;
        Probe(frame).hotspot().state = c.hotspotState;
        frame->RefreshClientsIfIdle();
        EXPECT_EQ(engine.clientsQueue.lastIndex, c.refreshes ? 3 : -1) << c.name;
    }
}

// ---- Details ----

TEST_F(HotspotWindowTest, DetailsOpenOnOneClickAndCloseOnTheNext) {
    Ui(frame).configurationPage->detailsButton->Enable();
    Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
    EXPECT_EQ(OpenDetails(), nullptr) << "no hotspot, no details";

    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Probe(frame).hotspot().status.ssid = "Cafe";
    Probe(frame).hotspot().status.bssid = "0a:1b:2c:3d:4e:5f";
    Probe(frame).hotspot().status.userSecurityKey = "a&b|c(d)e!";
    Probe(frame).network().icsScopeAddress = "192.168.137.1";
    Probe(frame).network().icsDhcpAddress = "192.168.137.2";
    frame->Move(300, 200);
    wxYield();
    const wxPoint at = frame->GetPosition();

    Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
    DetailsWindow* details = OpenDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetId(), DetailsWindow::detailsWindowId);
    EXPECT_EQ(details->GetParent(), frame);
    EXPECT_EQ(details->GetTitle(), "Cafe details");
    // The QR code below the rows, whole pixels a module, the button below it.
    ASSERT_NE(details->JoinCode, nullptr);
    const wxSize code = details->JoinCode->GetSize();
    // The window at least as wide as at first, wider for longer values.
    const int gridBottom = details->valuesGrid->GetRect().GetBottom() + 1;
    const int width = std::max(397, details->valuesGrid->GetRect().GetRight() + 1 + 7);
    EXPECT_EQ(code.x, code.y);
    EXPECT_EQ(code.x % 4, 0);
    EXPECT_EQ(details->JoinCode->GetPosition(), wxPoint((width - code.x) / 2, gridBottom + 5));
    EXPECT_EQ(details->JoinCode->GetBitmap().GetSize(), code);
    EXPECT_EQ(details->GetClientSize(), wxSize(width, gridBottom + 5 + code.y + 6 + 25 + 11));
    EXPECT_FALSE(details->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(details->HasFlag(wxSYSTEM_MENU));
    EXPECT_TRUE(details->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(details->GetPosition(), wxPoint(at.x - 20, at.y + 97));
    EXPECT_EQ(details->closeButton->GetLabel(), "Close");
    EXPECT_EQ(details->closeButton->GetPosition(), wxPoint(152 + (width - 397) / 2, gridBottom + 5 + code.y + 6));
    EXPECT_EQ(details->valuesGrid->GetPosition(), wxPoint(2, 2));
    EXPECT_GE(details->valuesGrid->GetColSize(0), 185);
    EXPECT_GE(details->valuesGrid->GetColSize(1), 195);
    EXPECT_FALSE(details->valuesGrid->IsEditable());
    ASSERT_EQ(details->valuesGrid->GetNumberRows(), 9);
    EXPECT_EQ(details->valuesGrid->GetCellValue(0, 0), "SSID name: ");
    EXPECT_EQ(details->valuesGrid->GetCellValue(0, 1), "Cafe");
    EXPECT_EQ(details->valuesGrid->GetCellValue(4, 1), "0A:1B:2C:3D:4E:5F");
    EXPECT_EQ(details->valuesGrid->GetCellValue(5, 1), "192.168.137.1 / 192.168.137.2");
    EXPECT_EQ(details->valuesGrid->GetCellValue(7, 1), "-");
    EXPECT_EQ(details->valuesGrid->GetCellValue(8, 0), "User security key: ");
    EXPECT_EQ(details->valuesGrid->GetCellValue(8, 1), "a&b|c(d)e!");

    // The copy is taken at opening.
    Probe(frame).hotspot().status.ssid = "Other";
    EXPECT_EQ(details->valuesGrid->GetCellValue(0, 1), "Cafe");

    Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
    EXPECT_EQ(OpenDetails(), nullptr) << "the second click closes it";
    wxYield();

    Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
    details = OpenDetails();
    ASSERT_NE(details, nullptr) << "the third opens a new one";
    EXPECT_EQ(details->valuesGrid->GetCellValue(0, 1), "Other");

    // Its own button closes it.
    Click(details->closeButton, wxEVT_BUTTON);
    EXPECT_EQ(OpenDetails(), nullptr);

    // Without a key there is nothing to join: the window as it always was.
    wxYield();
    Probe(frame).hotspot().status.userSecurityKey.clear();
    Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
    details = OpenDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->JoinCode, nullptr);
    const int below = details->valuesGrid->GetRect().GetBottom() + 1 + 5;
    EXPECT_EQ(details->GetClientSize().y, below + 25 + 11);
    EXPECT_EQ(details->closeButton->GetPosition().y, below);
}

// Details is offered once the status says running, before the security
// answer: opened then, it fills in when that answer comes, key and code.
TEST_F(HotspotWindowTest, DetailsOpenedBeforeTheSecurityAnswerFillInWhenItComes) {
    Probe(frame).hostedNetwork().OnWlanStatusResult(startedTwoClients, "", 0);
    ASSERT_TRUE(Ui(frame).configurationPage->detailsButton->IsThisEnabled());
    Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
    DetailsWindow* details = OpenDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->JoinCode, nullptr);

    Probe(frame).hostedNetwork().OnWlanSecurityResult("    Authentication         : WPA2-Personal\n"
                                "    User security key      : secret123\n", "", 0);
    ASSERT_EQ(OpenDetails(), details);
    ASSERT_EQ(details->valuesGrid->GetNumberRows(), 9);
    EXPECT_EQ(details->valuesGrid->GetCellValue(0, 1), "Cafe");
    EXPECT_EQ(details->valuesGrid->GetCellValue(8, 1), "secret123");
    EXPECT_NE(details->JoinCode, nullptr);
}

// Every row and every value shows whole: the grid as tall as its rows, the
// value column as wide as its longest value, the window around grid, code and
// button, none over another.
TEST_F(HotspotWindowTest, DetailsShowEveryRowAndEveryValueWhole) {
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Probe(frame).hotspot().status.ssid = "Cafe on the corner of the street";
    Probe(frame).hotspot().status.userSecurityKey = std::string(63, 'W');
    Probe(frame).network().icsScopeAddress = "192.168.137.100";
    Probe(frame).network().icsDhcpAddress = "192.168.137.254";
    Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
    DetailsWindow* details = OpenDetails();
    ASSERT_NE(details, nullptr);
    wxGrid* grid = details->valuesGrid;
    const wxSize room = grid->GetGridWindow()->GetClientSize();
    const wxFont font = grid->GetDefaultCellFont();
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        const wxRect cell = grid->CellToRect(r, 1);
        EXPECT_LE(cell.GetBottom() + 1, room.y) << "row " << r << " cut";
        EXPECT_LE(cell.GetRight() + 1, room.x) << "row " << r;
        for (int c = 0; c < 2; ++c) {
            int width = 0, height = 0;
            grid->GetTextExtent(grid->GetCellValue(r, c), &width, &height, nullptr, nullptr, &font);
            EXPECT_LT(width, grid->GetColSize(c)) << grid->GetCellValue(r, c);
            EXPECT_LE(height, grid->GetRowSize(r)) << grid->GetCellValue(r, c);
        }
    }
    const wxRect client(details->GetClientSize());
    ASSERT_NE(details->JoinCode, nullptr);
    const wxRect parts[] = {grid->GetRect(), details->JoinCode->GetRect(), details->closeButton->GetRect()};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        EXPECT_TRUE(client.Contains(parts[i])) << i;
        if (i > 0) {
            EXPECT_LT(parts[i - 1].GetBottom(), parts[i].GetTop()) << i;
        }
    }
    details->Destroy();
    wxYield();
}

TEST_F(HotspotWindowTest, DetailsTitleFollowsTheLanguage) {
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Probe(frame).hotspot().status.ssid = "Cafe";
    ChooseLanguage(1);
    Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
    DetailsWindow* details = OpenDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetTitle(), "Detalii Cafe");
    EXPECT_EQ(details->closeButton->GetLabel(), wxString::FromUTF8(wavenest::LanguageText(1, 84)));
    details->Destroy();
    wxYield();
}

// ---- The tick ----

TEST_F(HotspotWindowTest, TickStartsTheSavedHotspotOnceAndAsksForTheUpdateCheckOnce) {
    FillValidInputs("Cafe", "secret123");
    Ui(frame).configurationPage->rememberBox->Enable();
    Ui(frame).configurationPage->startWithProgramBox->Enable();
    Ui(frame).configurationPage->startWithProgramBox->SetValue(true);
    Probe(frame).settings().startHotspotWithProgram = true;
    Probe(frame).settings().checkForUpdates = true;
    Probe(frame).settings().autoRefreshClients = false;

    wxTimerEvent tick(Probe(frame).secondTimer());
    frame->OnSecondTick(tick);
    EXPECT_FALSE(Probe(frame).settings().startHotspotWithProgram);
    EXPECT_FALSE(Probe(frame).settings().checkForUpdates);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::creating);
    EXPECT_EQ(MainEntries(), wavenest::CreateAndStartSequence());
    EXPECT_EQ(Probe(frame).tick().elapsedSeconds, 0);
    EXPECT_EQ(Probe(frame).tick().tickCount, 1u);

    frame->OnSecondTick(tick);
    EXPECT_EQ(setUps.size(), 1u) << "started once";
    EXPECT_EQ(Probe(frame).engine().mainQueue.lastIndex, 7) << "started once";
    EXPECT_EQ(Probe(frame).tick().elapsedSeconds, 1);
}

TEST_F(HotspotWindowTest, TickWaitsForTheInspectionBeforeTheSavedStart) {
    FillValidInputs("Cafe", "secret123");
    Ui(frame).configurationPage->startWithProgramBox->Enable();
    Ui(frame).configurationPage->startWithProgramBox->SetValue(true);
    Probe(frame).settings().startHotspotWithProgram = true;
    Probe(frame).settings().autoRefreshClients = false;
    wavenest::EnqueueWhole(Probe(frame).engine().mainQueue, wavenest::InspectionSequence());

    wxTimerEvent tick(Probe(frame).secondTimer());
    frame->OnSecondTick(tick);
    EXPECT_TRUE(Probe(frame).settings().startHotspotWithProgram) << "a sequence still waits";
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);

    // A hotspot found running by the inspection cancels the saved start.
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    frame->OnSecondTick(tick);
    EXPECT_FALSE(Probe(frame).settings().startHotspotWithProgram);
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
        Probe(frame).files().dataFolder = data.string() + "/";
        Probe(frame).network().sharing.sharingActive = true;
        Probe(frame).network().sharing.sharedConnection = "Old";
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
    const auto& q = Probe(frame).engine().mainQueue;
    for (int i = 0; i < 500 && (q.lastIndex >= 0 || !q.Idle()); ++i) {
        wxMilliSleep(10);
        wxYield();
    }
}

}  // namespace

// A system that refuses the set-up, or cannot take a key but on a command
// line: no hotspot, nothing queued, and the row says which.
TEST_F(HotspotWindowTest, AStartWhoseSetUpFailsQueuesNothingAndSaysWhy) {
    const struct {
        wavenest::HostedNetworkSetup outcome;
        int row;
    } cases[] = {
        {wavenest::HostedNetworkSetup::refused, wavenest::rowCouldNotCreate},
        {wavenest::HostedNetworkSetup::unavailable, wavenest::rowCannotSetKeySafely},
    };
    for (const auto& c : cases) {
        FillValidInputs("Cafe", "secret123");
        for (wxWindow* w : Inputs()) w->Enable();
        setUpAnswer = {c.outcome, 1062, 0};
        frame->StartHotspot();
        EXPECT_TRUE(MainEntries().empty());
        EXPECT_EQ(Probe(frame).statusLine().row, c.row);
        EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
        EXPECT_TRUE(Ui(frame).configurationPage->startButton->IsThisEnabled());
    }
}

// The saved start runs a Start whose sharing step waits for a script while
// the window's events go on. A tick arriving inside that wait must not start
// the saved hotspot a second time.
TEST_F(HotspotWindowTest, ATickInsideTheSavedStartsWaitStartsNothingMore) {
    FillValidInputs("Cafe", "secret123");  // ad hoc: the old sharing is removed first
    const SlowSharingScript script(frame, scratch);
    Ui(frame).configurationPage->startWithProgramBox->Enable();
    Ui(frame).configurationPage->startWithProgramBox->SetValue(true);
    Probe(frame).settings().startHotspotWithProgram = true;
    Probe(frame).settings().autoRefreshClients = false;

    Probe(frame).secondTimer().Start(50);  // several ticks fall inside the script's wait
    wxTimerEvent tick(Probe(frame).secondTimer());
    frame->OnSecondTick(tick);
    Probe(frame).secondTimer().Stop();
    EXPECT_GT(Probe(frame).tick().tickCount, 2u) << "ticks ran inside the wait";
    DrainMainQueue(frame);

    EXPECT_EQ(script.Runs("ics.vbs"), 1) << "one start removed the old sharing";
    EXPECT_EQ(setUps.size(), 1u);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);
    EXPECT_EQ(Status(), "A hotspot is currently running on this computer");
}

// The same wait after a click on Start: a second click inside it does nothing.
TEST_F(HotspotWindowTest, ASecondClickOnStartInsideItsWaitStartsNothingMore) {
    FillValidInputs("Cafe", "secret123");
    const SlowSharingScript script(frame, scratch);
    for (wxWindow* w : Inputs()) w->Enable();
    Probe(frame).settings().autoRefreshClients = false;

    OneShot secondClick([this] { Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON); });
    secondClick.StartOnce(200);
    Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON);
    EXPECT_FALSE(secondClick.IsRunning()) << "the second click came inside the wait";
    DrainMainQueue(frame);

    EXPECT_EQ(script.Runs("ics.vbs"), 1) << "one start removed the old sharing";
    EXPECT_EQ(setUps.size(), 1u);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);
    EXPECT_EQ(Status(), "A hotspot is currently running on this computer");
}

// The start reads the name and the password once, checks them and uses that
// copy: what is typed while it waits for the sharing script never reaches netsh.
TEST_F(HotspotWindowTest, TextTypedInsideTheStartsWaitIsNotWhatStarts) {
    FillValidInputs("Cafe", "secret123");
    const SlowSharingScript script(frame, scratch);
    for (wxWindow* w : Inputs()) w->Enable();
    Probe(frame).settings().autoRefreshClients = false;

    OneShot typing([this] {
        Ui(frame).configurationPage->networkName->SetValue("not checked & x");
        Ui(frame).configurationPage->password->SetValue("short");
    });
    typing.StartOnce(200);
    Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON);
    EXPECT_FALSE(typing.IsRunning()) << "the typing came inside the wait";
    DrainMainQueue(frame);

    EXPECT_EQ(setUps, std::vector<std::string>{"Cafe|secret123"});
    EXPECT_EQ(script.Runs("not checked"), 0);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);
}

TEST_F(HotspotWindowTest, NoticesFollowTheRefreshesAfterTheFirstAndTheBoxIsKept) {
    SimulatedHost host;  // the registry the box is kept in
    std::vector<wxString> notices;
    Probe(frame).showNotice() = [&](const wxString& title, const wxString& message) {
        notices.push_back(title + " | " + message);
    };
    Probe(frame).makers() = wavenest::MakerTable::FromText("Apple\t8C8590\n");
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    Probe(frame).hotspot().status.ssid = "Cafe";
    auto& t = Probe(frame).hotspot().clientTable;
    const auto refresh = [&](std::vector<std::string> macs) {
        t.lastClientIndex = static_cast<int>(macs.size()) - 1;
        for (std::size_t i = 0; i < macs.size(); ++i) t.clients[i] = {"", macs[i]};
        Probe(frame).hotspot().status.clientCount = std::to_string(macs.size());
        Probe(frame).hostedNetwork().OnLoadClientsResult("", "", 0);
    };
    EXPECT_TRUE(Ui(frame).clientsPage->notifyBox->GetValue()) << "on by default";

    refresh({"aa:00:00:00:00:01"});  // the first after a start: what is there already
    EXPECT_TRUE(notices.empty());
    refresh({"aa:00:00:00:00:01", "8c:85:90:12:34:56"});
    refresh({"8c:85:90:12:34:56"});
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], "Apple joined Cafe | 8C:85:90:12:34:56");
    EXPECT_EQ(notices[1], "AA:00:00:00:00:01 left Cafe | AA:00:00:00:00:01");

    ClickCheckBox(Ui(frame).clientsPage->notifyBox, false);
    EXPECT_EQ(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueNotifyClients), "0");
    refresh({});
    EXPECT_EQ(notices.size(), 2u) << "none with the box cleared";
    frame->LoadNotifySetting();
    EXPECT_FALSE(Ui(frame).clientsPage->notifyBox->GetValue()) << "kept in the registry";

    // A stop forgets the clients: the next start's first refresh says nothing.
    ClickCheckBox(Ui(frame).clientsPage->notifyBox, true);
    Probe(frame).hotspot().state = wavenest::HotspotState::none;
    Probe(frame).hostedNetwork().OnLoadClientsResult("", "", 0);
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    refresh({"aa:00:00:00:00:09"});
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueNotifyClients), "1");
}
