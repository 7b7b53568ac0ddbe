// The designed pauses between the commands of a Start, a Stop and a client
// refresh keep the window answering: a click, a change of page or language
// and a close arrive inside them, and each ends as when it came before or
// after the pause. Real commands on a simulated machine, the pauses shortened.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "system/system_operations.h"
#include "frame_fixture.h"
#include "simulated_host.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

namespace {

// Each pause lasts this fraction of its design.
constexpr unsigned long shortening = 20;
const std::string startCommand = "netsh wlan start hostednetwork";
const std::string stopCommand = "netsh wlan stop hostednetwork";

class PauseInterleavingTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Probe(frame).secondTimer().Stop();
        Probe(frame).settings().autoRefreshClients = false;
        Probe(frame).messageBox() = [](const wxString&, const wxString&) {};
        Probe(frame).showNotice() = [](const wxString&, const wxString&) {};
        Probe(frame).hostedNetwork().Own().lastDriversOutput = "the last driver report\n";
        host = std::make_unique<SimulatedHost>();
        ASSERT_TRUE(host->ok);
        wavenest::ResetQueue(Probe(frame).engine().mainQueue);  // the start-up inspection, without a machine
        // The pause of the length asked for runs the action from a timer:
        // it reaches the window only if the pause lets its events go on.
        // A loaded machine may be late with the timer: the pause then lasts
        // until the action has run.
        Probe(frame).engine().sleep = [this](unsigned long ms) {
            pauses.push_back(ms);
            auto ranHere = std::make_shared<bool>(true);
            if (action && ms == actionPause) {
                auto run = std::move(action);
                action = nullptr;
                *ranHere = false;
                timer = std::make_unique<OneShot>([this, run, ranHere] {
                    run();
                    *ranHere = true;
                    actionRan = true;
                });
                timer->StartOnce(1);
            }
            wavenest::PauseDispatching(static_cast<int>(ms / shortening));
            for (int waited = 0; !*ranHere && waited < 10000; waited += 10) wavenest::PauseDispatching(10);
        };
    }

    void TearDown() override {
        FrameTest::TearDown();
        host.reset();
    }

    // `run` from inside the next pause of `ms`.
    void Inside(unsigned long ms, std::function<void()> run) {
        actionPause = ms;
        actionRan = false;
        action = std::move(run);
    }

    // A command event from the control, as its click delivers, without the
    // yield after it: the event may come from inside a pause's own dispatching.
    static void Press(wxWindow* control, wxEventType type = wxEVT_BUTTON, int intValue = 0) {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(intValue);
        control->GetEventHandler()->ProcessEvent(event);
    }

    void ClickStart() {
        Ui(frame).configurationPage->networkName->ChangeValue("Cafe_Net");
        Ui(frame).configurationPage->password->ChangeValue("password1");
        Ui(frame).configurationPage->sharedConnection->Clear();
        Ui(frame).configurationPage->sharedConnection->Append(RowText(wavenest::rowAdHocItem));
        Ui(frame).configurationPage->sharedConnection->SetSelection(0);
        Ui(frame).configurationPage->startButton->Enable();
        Press(Ui(frame).configurationPage->startButton);
    }

    bool MainQueueDone() const {
        const auto& engine = Probe(frame).engine();
        return engine.mainQueue.lastIndex < 0 && engine.mainQueue.Idle() && !engine.HandlingEnd(engine.mainQueue);
    }
    bool Settled(wavenest::HotspotState state) const {
        return Probe(frame).hotspot().state == state && MainQueueDone() && !frame->ClientsRefreshBusy();
    }

    void StartRunning() {
        ClickStart();
        ASSERT_TRUE(RunUntil([this] { return Settled(wavenest::HotspotState::running); }));
        pauses.clear();
    }

    // The window as a running (or stopped) hotspot leaves it, and the machine alike.
    void ExpectRunning(bool running, int language = 0) const {
        EXPECT_EQ(Probe(frame).hotspot().state,
                  running ? wavenest::HotspotState::running : wavenest::HotspotState::none);
        EXPECT_EQ(Ui(frame).statusText->GetLabel(),
                  RowText(running ? wavenest::rowHotspotRunning : wavenest::rowReadyToActivate));
        EXPECT_EQ(Ui(frame).configurationPage->startButton->IsEnabled(), !running) << "Start";
        EXPECT_EQ(Ui(frame).configurationPage->stopButton->IsEnabled(), running) << "Stop";
        EXPECT_EQ(Ui(frame).configurationPage->networkName->IsEnabled(), !running) << "the name";
        EXPECT_EQ(wavenest::currentLanguage, language);
        EXPECT_EQ(host->Machine()["hostedNetwork"].value("status", ""), running ? "Started" : "Not started");
    }

    // The hosted network's starts and stops the machine ran, in the order
    // they began (the journal lists them as they end).
    std::vector<std::string> HostedNetworkCommands() const {
        std::vector<std::pair<long long, std::string>> begun;
        std::istringstream journal(host->Journal());
        for (std::string line; std::getline(journal, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            const std::string command = entry.is_object() ? entry.value("line", "") : "";
            if (command == startCommand || command == stopCommand)
                begun.emplace_back(entry.value("start", 0LL), command);
        }
        std::stable_sort(begun.begin(), begun.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (const auto& [when, command] : begun) out.push_back(command);
        return out;
    }

    std::unique_ptr<SimulatedHost> host;
    std::vector<unsigned long> pauses;
    std::function<void()> action;
    unsigned long actionPause = 0;
    bool actionRan = false;
    std::unique_ptr<OneShot> timer;
};

}  // namespace

// Stop clicked during the Start's 4 s pause waits behind the rest of the
// Start, as it does when clicked before the pause: the second start runs,
// then the stop, and every pause keeps its place.
TEST_F(PauseInterleavingTest, StopDuringTheStartsFourSecondPauseStopsAfterTheStart) {
    std::size_t runningAfterClick = 99;
    Inside(4000, [&] {
        Press(Ui(frame).configurationPage->stopButton);
        runningAfterClick = Probe(frame).engine().RunningProcessCount(Probe(frame).engine().mainQueue);
    });
    ClickStart();
    ASSERT_TRUE(RunUntil([this] { return actionRan && Settled(wavenest::HotspotState::none); }));
    EXPECT_EQ(runningAfterClick, 0u) << "a command started inside the pause";
    EXPECT_EQ(pauses, (std::vector<unsigned long>{4000, 330, 1000, 750}));
    EXPECT_EQ(HostedNetworkCommands(),
              (std::vector<std::string>{startCommand, stopCommand, startCommand, stopCommand}));
    ExpectRunning(false);
}

// Start clicked during a client refresh's pause starts at once, on its own
// queue; the refresh ends after its pause, and the hotspot runs.
TEST_F(PauseInterleavingTest, StartDuringARefreshsPauseRunsTheHotspot) {
    Inside(1000, [this] { ClickStart(); });
    frame->LoadClients();
    ASSERT_TRUE(RunUntil([this] { return actionRan && Settled(wavenest::HotspotState::running); }));
    EXPECT_EQ(pauses, (std::vector<unsigned long>{1000, 4000, 330, 1000}));
    ExpectRunning(true);
}

// A change of page and of language during the Start's pauses: the Start goes
// on in the new language, and the page stays chosen.
TEST_F(PauseInterleavingTest, APageAndALanguageChangedDuringTheStartsPauses) {
    Inside(4000, [this] {
        Ui(frame).notebook->SetSelection(1);
        Inside(330, [this] {
            Ui(frame).settingsPage->language->SetSelection(1);
            Press(Ui(frame).settingsPage->language, wxEVT_CHOICE, 1);
        });
    });
    ClickStart();
    ASSERT_TRUE(RunUntil([this] { return !action && actionRan && Settled(wavenest::HotspotState::running); }));
    EXPECT_EQ(Ui(frame).notebook->GetSelection(), 1);
    ExpectRunning(true, 1);
    EXPECT_EQ(Ui(frame).configurationPage->stopButton->GetLabel(), RowText(wavenest::rowStopButton));
}

// A close inside each kind of pause waits for the handler around the pause to
// return, then the window goes with its exit work done; nothing of the
// sequence starts after it.
struct CloseCase {
    const char* name;
    bool runningFirst;  // the hotspot is started before, the pause is in a Stop or a refresh
    char what;          // 's' Start, 'p' Stop, 'r' refresh
    unsigned long pause;
};

class CloseDuringPauseTest : public PauseInterleavingTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringPauseTest, TheWindowGoesAfterThePauseAndNothingMoreStarts) {
    const CloseCase& c = GetParam();
    if (c.runningFirst) StartRunning();
    wxWeakRef<WavenestFrame> alive(frame);
    bool aliveAfterClose = false, greyed = false;
    Inside(c.pause, [&] {
        frame->Close();
        aliveAfterClose = alive;
        greyed = alive && !frame->IsEnabled();
    });
    if (c.what == 's') ClickStart();
    if (c.what == 'p') Press(Ui(frame).configurationPage->stopButton);
    if (c.what == 'r') frame->LoadClients();
    ASSERT_TRUE(RunUntil([&] { return !alive; })) << "the window went";
    frame = nullptr;  // gone with the toolkit
    EXPECT_TRUE(actionRan) << "the close came inside the pause";
    EXPECT_TRUE(aliveAfterClose) << "the window was freed inside the pause";
    EXPECT_TRUE(greyed) << "greyed out while the close waits";
    std::ifstream report(scratch / "wlan_info.txt");
    std::string line;
    std::getline(report, line);
    EXPECT_EQ(line, "the last driver report") << "the exit work ran";
    // A Start closed in its 4 s pause never starts the network a second time.
    if (c.what == 's' && c.pause == 4000) {
        const auto commands = HostedNetworkCommands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), startCommand), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EachPause, CloseDuringPauseTest,
                         ::testing::Values(CloseCase{"StartsFourSeconds", false, 's', 4000},
                                           CloseCase{"StartsResult", false, 's', 330},
                                           CloseCase{"StartsStatus", false, 's', 1000},
                                           CloseCase{"StopsResult", true, 'p', 750},
                                           CloseCase{"RefreshsStatus", true, 'r', 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Each creation names the network through the wireless interface once.
std::size_t CreateCommandsIn(const std::string& journal) {
    const std::string naming = "WlanHostedNetworkSetProperty connection_settings";
    std::size_t count = 0;
    for (std::size_t at = journal.find(naming); at != std::string::npos; at = journal.find(naming, at + 1))
        ++count;
    return count;
}

}  // namespace

// A hosted network found running offers Start and Stop. Stop, then Start
// inside the Stop's last pause: the Start waits for the Stop to end, then
// restarts the network once; while it runs the window says so, and a second
// Start adds nothing. The exit then stops what runs.
TEST_F(PauseInterleavingTest, StartDuringTheStopOfANetworkFoundRunningRestartsItOnce) {
    StartRunning();
    Probe(frame).QueueInspection();  // as at the next start of the program
    ASSERT_TRUE(RunUntil([this] { return Settled(wavenest::HotspotState::running); }));
    ASSERT_TRUE(Ui(frame).configurationPage->startButton->IsEnabled());
    ASSERT_TRUE(Ui(frame).configurationPage->stopButton->IsEnabled());
    const std::size_t createsBefore = CreateCommandsIn(host->Journal());

    bool startOfferedDuringStart = true;
    wavenest::HotspotState stateDuringStart = wavenest::HotspotState::none;
    Inside(750, [&] {
        ClickStart();
        Inside(4000, [&] {
            startOfferedDuringStart = Ui(frame).configurationPage->startButton->IsEnabled();
            stateDuringStart = Probe(frame).hotspot().state;
            Press(Ui(frame).configurationPage->startButton);
        });
    });
    Press(Ui(frame).configurationPage->stopButton);
    ASSERT_TRUE(RunUntil([this] { return !action && actionRan && Settled(wavenest::HotspotState::running); }));
    EXPECT_FALSE(startOfferedDuringStart);
    EXPECT_EQ(stateDuringStart, wavenest::HotspotState::creating);
    ExpectRunning(true);
    EXPECT_EQ(CreateCommandsIn(host->Journal()) - createsBefore, 1u);
    EXPECT_EQ(HostedNetworkCommands().back(), startCommand);

    Ui(frame).settingsPage->keepActiveBox->SetValue(false);
    wxWeakRef<WavenestFrame> alive(frame);
    frame->Close();
    ASSERT_TRUE(RunUntil([&] { return !alive; }));
    frame = nullptr;
    EXPECT_TRUE(RunUntil([this] { return host->Machine()["hostedNetwork"].value("status", "") == "Not started"; }));
}
