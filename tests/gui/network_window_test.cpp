// The window's side of the connection list, the input checks at Start, the
// hosted network's status results and the registry configuration read at
// start-up.
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/constants.h"
#include "system/system_operations.h"
#include "frame_fixture.h"
#include "hotspot/hotspot_commands.h"
#include "simulated_host.h"
#include "tests/unit/hosted_network_transcripts.h"
#include "tests/unit/tool_output.h"

namespace {

// Items come back as UTF-8 in the order shown, so an index into the result is also the selection
// index of that item.
std::vector<std::string> ChoiceItems(const wxChoice* choice) {
    std::vector<std::string> items;
    for (unsigned int i = 0; i < choice->GetCount(); ++i) items.push_back(choice->GetString(i).utf8_string());
    return items;
}

// Builds one CRLF-ended record of conn.txt with "-%>" after each field. The metric picks the tag:
// "-1" gives [NETCON], anything else [INTCON]. For example ("Wi-Fi", "2", "10") becomes
// "[INTCON]-%>Wi-Fi-%>Product-%>2-%>1-%>10-%>". In these tests connections with status 2 are
// listed and those with status 7 are left out.
std::string ConnLine(const std::string& name, const std::string& status, const std::string& metric,
                     const std::string& product = "Product") {
    return (metric == "-1" ? "[NETCON]-%>" : "[INTCON]-%>") + name + "-%>" + product + "-%>" + status + "-%>1-%>" +
           metric + "-%>\r\n";
}

// Copies the used part of the queue, so the result can be kept and compared after the queue has
// changed. lastIndex is the index of the last used slot, not a count, hence the + 1; a lastIndex
// of -1 gives an empty vector.
std::vector<wavenest::QueuedCommand> Queued(const wavenest::CommandQueue& queue) {
    return std::vector<wavenest::QueuedCommand>(queue.slots.begin(), queue.slots.begin() + (queue.lastIndex + 1));
}

// Two lists match when they hold the same command lines and operation ids in the same order. Other
// members of QueuedCommand are not compared.
bool SameCommands(const std::vector<wavenest::QueuedCommand>& a, const std::vector<wavenest::QueuedCommand>& b) {
    if (a.size() != b.size()) return false;
    // The size check above keeps b[i] in range here.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].commandLine != b[i].commandLine || a[i].operationId != b[i].operationId) return false;
    return true;
}

// A driver report that supports hosted networks, shared by several tests. It is const, so a test
// that needs a variant edits its own copy, as DriverReportVerdicts does.
const std::string drivers = DeliveredTranscript("en-US/netsh-wlan-show-drivers.txt");

class NetworkWindowTest : public FrameTest {
protected:
    // The base set-up goes first because the next statement already reaches through frame.
    // Replacing sleep with a function that does nothing keeps the engine's call valid while the
    // wait takes no time.
    void SetUp() override {
        FrameTest::SetUp();
        Probe(frame).engine().sleep = [](unsigned long) {};  // the status result's pause
    }
    // Replaces the whole connection file. Binary mode keeps the "\r\n" from ConnLine from being
    // written as "\r\r\n" on Windows. The temporary stream is closed at the end of the statement,
    // so the text is on disk before the test loads it. The file name is appended directly, so
    // dataFolder has to end with a separator.
    void WriteConnections(const std::string& text) const {
        std::ofstream(Probe(frame).files().dataFolder + "conn.txt", std::ios::binary | std::ios::trunc) << text;
    }
    // The text the user sees. The row and kind behind it are kept in statusLine(), and the tests
    // check them separately.
    wxString Status() const { return Ui(frame).statusText->GetLabel(); }
};

}  // namespace

// Two of the three connections are connected, which gives four items: the automatic choice, the
// two names and the ad hoc item. The automatic choice names Wi-Fi, whose metric of 10 is lower
// than Ethernet's 25.
TEST_F(NetworkWindowTest, TheChoiceListsConnectedConnectionsAndKeepsItsPositionAcrossLanguages) {
    // With an empty folder WriteConnections would write conn.txt into the current directory, so
    // the test stops here instead.
    ASSERT_FALSE(Probe(frame).files().dataFolder.empty());
    WriteConnections(ConnLine("Ethernet", "2", "25") + ConnLine("Wi-Fi", "2", "10") + ConnLine("Ethernet 2", "7", "-1"));
    ASSERT_TRUE(frame->LoadConnectionFile());
    frame->FillSharedConnectionChoice();
    // The connected names keep the order of the file, between the automatic item at 0 and the ad
    // hoc item at the end. Later tests select by these positions.
    EXPECT_EQ(ChoiceItems(Ui(frame).configurationPage->sharedConnection),
              (std::vector<std::string>{"Best internet connection (Wi-Fi)", "Ethernet", "Wi-Fi",
                                        "Without Internet access(Ad-hoc)"}));
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetSelection(), 0);

    // Position 3 is the ad hoc item. The language change replaces the text of the items, so the
    // selection can survive only by position, not by text.
    Ui(frame).configurationPage->sharedConnection->SetSelection(3);
    ChooseLanguage(wavenest::languageFrench);
    const auto french = ChoiceItems(Ui(frame).configurationPage->sharedConnection);
    ASSERT_EQ(french.size(), 4u);
    EXPECT_EQ(french[3], wavenest::LanguageText(wavenest::languageFrench, 17));
    // The connection name is added after the translated text and is not part of the table entry.
    EXPECT_EQ(french[0], wavenest::LanguageText(wavenest::languageFrench, 18) + " (Wi-Fi)");
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetSelection(), 3);

    // One connected connection: its name, then the ad hoc item.
    WriteConnections(ConnLine("Ethernet", "2", "25") + ConnLine("Wi-Fi", "7", "10"));
    frame->LoadConnectionFile();
    frame->FillSharedConnectionChoice();
    // With a single connected connection there is no automatic item, so the count is 1 + 1 = 2 and
    // position 0 is the connection itself. The position remembered from above is 3, while the last
    // item is now at 1.
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetCount(), 2u);
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetString(0), "Ethernet");
    // The remembered position is past the last item: nothing is selected.
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetSelection(), wxNOT_FOUND);
}

// A refresh follows the chosen connection by its text, ignoring case, unlike a language change,
// which keeps the position. It also turns Start on and leaves Stop as it was before the click.
TEST_F(NetworkWindowTest, RefreshKeepsTheSelectionByTextAndGivesTheButtonsBack) {
    WriteConnections(ConnLine("Ethernet", "2", "25") + ConnLine("Wi-Fi", "2", "10"));
    frame->LoadConnectionFile();
    frame->FillSharedConnectionChoice();
    Ui(frame).configurationPage->sharedConnection->SetSelection(2);  // Wi-Fi
    // Stop on and Start off is the opposite of the idle state, so the checks after the click can
    // tell a button that was restored from one that was merely reset.
    Ui(frame).configurationPage->stopButton->Enable();
    Ui(frame).configurationPage->startButton->Disable();

    // The connection moved and changed case; the script is not on this
    // machine, so the refresh reads the file as it stands.
    WriteConnections(ConnLine("Ethernet 2", "2", "5") + ConnLine("Ethernet", "2", "25") + ConnLine("wi-fi", "2", "10"));
    Click(Ui(frame).configurationPage->refreshConnectionsButton, wxEVT_BUTTON);
    // The automatic item, three connections and the ad hoc item make 5. Wi-Fi has moved from
    // position 2 to 3; keeping the old position would have selected "Ethernet".
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetCount(), 5u);
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetStringSelection(), "wi-fi");
    // IsThisEnabled reports the control's own flag. IsEnabled would also depend on whether its
    // parent windows are enabled.
    EXPECT_TRUE(Ui(frame).configurationPage->startButton->IsThisEnabled());
    EXPECT_TRUE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    EXPECT_TRUE(Ui(frame).configurationPage->refreshConnectionsButton->IsThisEnabled());

    // Gone after the next refresh: nothing selected, and Start asks for a choice.
    Ui(frame).configurationPage->stopButton->Disable();
    WriteConnections(ConnLine("Ethernet", "2", "25"));
    Click(Ui(frame).configurationPage->refreshConnectionsButton, wxEVT_BUTTON);
    // The chosen name is no longer in the file, and the refresh does not fall back to another
    // item, which could share a connection the user did not pick.
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    // A valid name and password let Start get past the text checks, so the missing choice is what
    // it reports.
    Ui(frame).configurationPage->networkName->ChangeValue("Cafe");
    Ui(frame).configurationPage->password->ChangeValue("password1");
    Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON);
    EXPECT_EQ(Status(), "You must choose an option or network from connections list");
    EXPECT_EQ(Probe(frame).statusLine().row, 26);
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::error);
}

// Walks through the checks in the order Start makes them. Each rejected click has to leave the
// inputs enabled, the typed password in place, no connection chosen for sharing and the command
// queue unchanged.
TEST_F(NetworkWindowTest, StartShowsTheFirstFailingCheckAndStartsNothing) {
    WriteConnections(ConnLine("Ethernet", "2", "25") + ConnLine("Wi-Fi", "2", "10"));
    frame->LoadConnectionFile();
    frame->FillSharedConnectionChoice();
    // With nothing selected, every case below would also fail the connection check. Seeing the
    // name and password messages first therefore proves that those checks come before it.
    Ui(frame).configurationPage->sharedConnection->SetSelection(wxNOT_FOUND);
    // As after a ready driver report.
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             Ui(frame).configurationPage->networkName, Ui(frame).configurationPage->password,
             Ui(frame).configurationPage->sharedConnection, Ui(frame).configurationPage->startButton})
        w->Enable();
    // The queue may already hold commands at this point, so it is compared with a copy taken
    // before the clicks rather than expected to be empty.
    const auto queuedBefore = Queued(Probe(frame).engine().mainQueue);

    // Row and kind are given per case because the checks differ: the name and password messages
    // use row 57 as progress, the missing connection row 26 as an error.
    struct Case {
        const char *ssid, *password, *message;
        int statusRow;
        wavenest::StatusKind statusKind;
    };
    // The first case breaks two rules, an empty name and a five-character password, and the name
    // is reported. "pass word" has nine characters, so it passes the length check and fails on the
    // space. The last case has valid texts and reaches the connection check.
    const Case cases[] = {
        {"", "12345", "Wi-Fi name must contain at least 1 character", 57, wavenest::StatusKind::progress},
        {"Cafe", "short", "Password must have at least 8 characters", 57, wavenest::StatusKind::progress},
        {"Caf\xC3\xA9", "password1", "Wi-Fi name can only have the following special characters: -_.", 57, wavenest::StatusKind::progress},
        {"Cafe", "pass word", "Password cannot contain special characters like , <, >, //", 57, wavenest::StatusKind::progress},
        {"Cafe", "password1", "You must choose an option or network from connections list", 26, wavenest::StatusKind::error},
    };
    for (const auto& c : cases) {
        // The accented name is given as UTF-8 bytes and needs FromUTF8; a plain conversion would
        // depend on the current locale. The passwords are ASCII.
        Ui(frame).configurationPage->networkName->ChangeValue(wxString::FromUTF8(c.ssid));
        Ui(frame).configurationPage->password->ChangeValue(c.password);
        Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON);
        EXPECT_EQ(Status(), c.message) << c.ssid << " / " << c.password;
        EXPECT_EQ(Probe(frame).statusLine().row, c.statusRow) << c.message;
        EXPECT_EQ(Probe(frame).statusLine().kind, c.statusKind) << c.message;
        for (wxWindow* w : std::initializer_list<wxWindow*>{
                 Ui(frame).configurationPage->networkName, Ui(frame).configurationPage->password,
                 Ui(frame).configurationPage->sharedConnection, Ui(frame).configurationPage->startButton})
            EXPECT_TRUE(w->IsThisEnabled()) << w->GetName();
        EXPECT_EQ(Ui(frame).configurationPage->password->GetValue(), c.password);
        // An accepted Start fills chosenConnection, as the second half of the test shows, so an
        // empty value means the click was turned down before sharing was set up.
        EXPECT_EQ(Probe(frame).network().sharing.chosenConnection, "") << "sharing was prepared";
    }
    EXPECT_TRUE(SameCommands(Queued(Probe(frame).engine().mainQueue), queuedBefore));

    // All checks passed: the connection the choice names is the one to share.
    // Each Start is let end (its creation failing) before the next: a Start
    // clicked while one is under way adds nothing.
    const auto startEnds = [this] { Probe(frame).hostedNetwork().OnCreateWifiResult("", "", 1); };
    // The fields still hold "Cafe" and "password1" from the last case, so a selection is all that
    // was lacking. Positions are 0 automatic, 1 Ethernet, 2 Wi-Fi and 3 ad hoc.
    Ui(frame).configurationPage->sharedConnection->SetSelection(1);
    Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON);
    EXPECT_EQ(Probe(frame).network().sharing.chosenConnection, "Ethernet");
    EXPECT_TRUE(Probe(frame).network().sharing.shareOnStart);
    startEnds();
    Ui(frame).configurationPage->sharedConnection->SetSelection(0);
    Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON);
    EXPECT_EQ(Probe(frame).network().sharing.chosenConnection, "Wi-Fi");  // the automatic pick
    startEnds();
    // The ad hoc item shares no connection: the name is empty and shareOnStart is off, where the
    // Ethernet choice had turned it on.
    Ui(frame).configurationPage->sharedConnection->SetSelection(3);
    Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON);
    EXPECT_EQ(Probe(frame).network().sharing.chosenConnection, "");
    EXPECT_FALSE(Probe(frame).network().sharing.shareOnStart);
}

// Feeds one driver report after another to the same frame. The steps build on each other: the
// stored report, the queue and the memory of a service start attempt carry over, so their order
// matters.
TEST_F(NetworkWindowTest, DriverReportVerdicts) {
    // Ready: the inputs come alive; "start with program" only when "remember" is ticked.
    Ui(frame).configurationPage->rememberBox->SetValue(true);
    Probe(frame).hotspotOwner().OnWlanInfoResult(drivers, "", 0);
    EXPECT_EQ(Status(), "Application is ready to manage WiFi Hotspots");
    EXPECT_EQ(Probe(frame).statusLine().row, 41);
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::ready);
    EXPECT_EQ(Probe(frame).hostedNetwork().Own().lastDriversOutput, drivers);
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             Ui(frame).configurationPage->networkNameLabel, Ui(frame).configurationPage->networkName,
             Ui(frame).configurationPage->password, Ui(frame).configurationPage->sharedConnection,
             Ui(frame).configurationPage->rememberBox, Ui(frame).configurationPage->startWithProgramBox,
             Ui(frame).configurationPage->startButton, Ui(frame).settingsPage->resetWifiButton,
             Ui(frame).configurationPage->refreshConnectionsButton, Ui(frame).clientsPage->grid})
        EXPECT_TRUE(w->IsThisEnabled()) << w->GetName();
    // A ready report says nothing about a running hotspot, so Stop stays off while the inputs come
    // on.
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());

    // Turns a copy of the good report into one without hosted network support. The searched text
    // must match the transcript to the space; if it is not found, replace throws out_of_range and
    // the test fails here.
    std::string unsupported = drivers;
    const std::string supported = "Hosted network supported  : Yes";
    unsupported.replace(unsupported.find(supported), supported.size(), "Hosted network supported  : No");
    Probe(frame).hotspotOwner().OnWlanInfoResult(unsupported, "", 0);
    EXPECT_EQ(Status(), "Wireless adapter doesn't support hosted networks");
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::error);

    Probe(frame).hotspotOwner().OnWlanInfoResult(DeliveredTranscript("en-US/netsh-no-wireless-interface.txt"), "", 1);
    EXPECT_EQ(Status(), "No wireless adapter is installed or the adapter is disabled");
    EXPECT_EQ(Probe(frame).statusLine().row, 102);
    // The whole main queue is compared, so it must hold the stop sequence and nothing else.
    EXPECT_TRUE(SameCommands(Queued(Probe(frame).engine().mainQueue), wavenest::ServiceStopSequence()));
    // The unsupported report had replaced the first one as the last output; the failed query after
    // it must not replace that in turn.
    EXPECT_EQ(Probe(frame).hostedNetwork().Own().lastDriversOutput, unsupported)
        << "a missing interface is not the report written at exit";

    // The stopped service is started once; still stopped, it cannot be started.
    const std::string stopped = DeliveredTranscript("en-US/netsh-service-not-running.txt");
    Probe(frame).hotspotOwner().OnWlanInfoResult(stopped, "", 1);
    EXPECT_EQ(Status(), "Starting Wireless AutoConfig Service");
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::progress);
    // The queue now equals the start sequence alone, so the stop commands checked above are no
    // longer in it.
    EXPECT_TRUE(SameCommands(Queued(Probe(frame).engine().mainQueue), wavenest::ServiceStartSequence()));
    // The same output leads to a different verdict the second time, because the first one is
    // remembered as an attempt to start the service. Without that memory a service that cannot
    // start would be tried again on each report.
    Probe(frame).hotspotOwner().OnWlanInfoResult(stopped, "", 1);
    EXPECT_EQ(Status(), "Wireless AutoConfig Service cannot be started");
    EXPECT_EQ(Probe(frame).statusLine().row, 103);
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::error);
}

// Uses the same report that gives the ready verdict in DriverReportVerdicts, so the missing
// elevation alone accounts for the error and for Start staying off.
TEST_F(NetworkWindowTest, WithoutElevationTheReportAsksForAdministratorRights) {
    SimulatedHost host;
    ASSERT_TRUE(host.ok);
    // Set returns 0 on success, while WriteRegistryString further down returns 1.
    ASSERT_EQ(host.Set("elevated", "false"), 0);
    Probe(frame).hotspotOwner().OnWlanInfoResult(drivers, "", 0);
    EXPECT_EQ(Status(), "The application require administrator rights");
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::error);
    EXPECT_FALSE(Ui(frame).configurationPage->startButton->IsThisEnabled());
}

// Takes the window from a running hotspot, through a failed query, to a stopped one. Each result
// is applied on top of the state left by the one before.
TEST_F(NetworkWindowTest, StatusResultsDrawTheHotspotPicture) {
    Probe(frame).hostedNetwork().OnWlanStatusResult(startedTwoClients, "", 0);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "Cafe is active");
    EXPECT_EQ(Probe(frame).statusLine().hotspotLabelRow, 73);
    EXPECT_TRUE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    EXPECT_TRUE(Ui(frame).configurationPage->detailsButton->IsThisEnabled());
    EXPECT_EQ(Status(), "A hotspot is currently running on this computer");
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::ready);
    // The count label still reads "0" although the client table checked below holds two entries:
    // this result fills the table without updating the label.
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "0");
    EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), "");
    // An index, not a count: 1 means that entries 0 and 1 are in use.
    EXPECT_EQ(Probe(frame).hotspot().clientTable.lastClientIndex, 1);
    EXPECT_EQ(Probe(frame).hotspot().clientTable.clients[1].mac, "a4:c3:f0:aa:bb:cc");

    // A result with an error text changes nothing, whatever its output says.
    Probe(frame).hostedNetwork().OnWlanStatusResult(notStarted, "The hosted network couldn't be queried.\n", 1);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);
    EXPECT_TRUE(Ui(frame).configurationPage->stopButton->IsThisEnabled());

    // Puts a different text in the status line first, so the last check can tell whether the stop
    // result overwrote it.
    frame->ShowStatus(41, wavenest::StatusKind::ready);
    // The same output as in the failed query, now without an error text, so this time it is
    // applied.
    Probe(frame).hostedNetwork().OnWlanStatusResult(notStarted, "", 0);
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "No HotSpot is active");
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    EXPECT_FALSE(Ui(frame).configurationPage->detailsButton->IsThisEnabled());
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             Ui(frame).configurationPage->networkName, Ui(frame).configurationPage->password,
             Ui(frame).configurationPage->sharedConnection, Ui(frame).configurationPage->rememberBox,
             Ui(frame).configurationPage->startWithProgramBox, Ui(frame).configurationPage->startButton,
             Ui(frame).configurationPage->refreshConnectionsButton})
        EXPECT_TRUE(w->IsThisEnabled()) << w->GetName();
    EXPECT_EQ(Status(), "Application is ready to manage WiFi Hotspots") << "a stop leaves the status line alone";
}

TEST_F(NetworkWindowTest, TheSecurityResultRecordsTheKeyAndEnablesStopOnlyWhileRunning) {
    // Both lines begin with "User security key", so the parser has to take the value from the
    // first and not "Persistent" from the usage line.
    const std::string security = Delivered("    User security key      : secret123\n"
                                           "    User security key usage: Persistent\n");
    Probe(frame).hostedNetwork().OnWlanSecurityResult(security, "", 0);
    EXPECT_EQ(Probe(frame).hotspot().status.userSecurityKey, "secret123");
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    // The state is set directly because a running status result would enable Stop by itself and
    // hide what the security result does.
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    // This failed result carries another key. Neither the key nor Stop may change, even though the
    // hotspot now counts as running.
    Probe(frame).hostedNetwork().OnWlanSecurityResult(Delivered("    User security key      : other\n"), "x\n", 1);
    EXPECT_EQ(Probe(frame).hotspot().status.userSecurityKey, "secret123");
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
    Probe(frame).hostedNetwork().OnWlanSecurityResult(security, "", 0);
    EXPECT_TRUE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
}

// Reads the configuration three times with the values present, changed and absent. An absent value
// is handled in two ways: showUpdateDialog goes back to true, while the self-assign box keeps its
// state.
TEST_F(NetworkWindowTest, StartUpReadsTheHostedAdapterAndTheProgramsValues) {
    SimulatedHost host;
    ASSERT_TRUE(host.ok);
    // The key is created first so that the writes below have a place to go. Flags are stored as
    // the strings "1" and "0".
    wavenest::RegistryKey::Create(wavenest::productKey, wavenest::RegistryAccess::full);
    ASSERT_EQ(wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueSharedConnection, "Ethernet"), 1);
    ASSERT_EQ(wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueSelfAssignIPAddress, "1"), 1);
    ASSERT_EQ(wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueShowUpdateDialog, "0"), 1);
    frame->ReadNetworkConfiguration();
    EXPECT_FALSE(Probe(frame).settings().showUpdateDialog);
    // The test writes none of the next three values itself; ReadNetworkConfiguration has to find
    // them without help from the product key values set above.
    EXPECT_EQ(Probe(frame).network().hostedAdapterGuid, "{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}");
    EXPECT_EQ(Probe(frame).network().hostedConnectionName, "Local Area Connection* 12");
    EXPECT_EQ(Probe(frame).network().icsScopeAddress, "192.168.137.1");
    EXPECT_EQ(Probe(frame).network().sharing.sharedConnection, "Ethernet");
    EXPECT_TRUE(Probe(frame).network().sharing.sharingActive);
    EXPECT_TRUE(Ui(frame).settingsPage->selfAssignBox->GetValue());

    ASSERT_EQ(wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueSelfAssignIPAddress, "0"), 1);
    wavenest::DeleteRegistryValue(wavenest::productKey, wavenest::valueShowUpdateDialog);
    frame->ReadNetworkConfiguration();
    EXPECT_FALSE(Ui(frame).settingsPage->selfAssignBox->GetValue());
    // The first read had set this to false, so true shows that a missing value restores the
    // default rather than keeping the last one read.
    EXPECT_TRUE(Probe(frame).settings().showUpdateDialog);
    wavenest::DeleteRegistryValue(wavenest::productKey, wavenest::valueSelfAssignIPAddress);
    // The box was last unticked by the stored "0". Ticking it by hand makes a read that treated
    // the missing value as "0" visible.
    Ui(frame).settingsPage->selfAssignBox->SetValue(true);
    frame->ReadNetworkConfiguration();
    EXPECT_TRUE(Ui(frame).settingsPage->selfAssignBox->GetValue()) << "an absent value leaves the box alone";
}
