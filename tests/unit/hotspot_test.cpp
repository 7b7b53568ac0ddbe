// The hotspot without a window: its two ways against the simulated machine
// (the Mobile hotspot) or a runner that holds what is queued (the hosted
// network), its order of work, the way chosen again, and every view hearing
// the same changes in the same order.
#include "hotspot/hotspot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/command_runner.h"
#include "language/text_rows.h"
#include "network/sharing.h"
#include "simhost/machine.h"
#include "tests/unit/simulated_machine.h"

namespace {

using wavenest::HotspotState;
using wavenest::HotspotWay;

// Holds what is queued; nothing runs until the test hands a sequence its end.
class HeldRunner final : public wavenest::CommandRunner {
public:
    wavenest::CommandQueue& MainQueue() override { return main; }
    wavenest::CommandQueue& ClientsQueue() override { return clients; }
    bool QueueAndLaunch(wavenest::CommandQueue& queue, const wavenest::CommandList& list) override {
        return wavenest::EnqueueWhole(queue, list);
    }
    bool StartUnattended(const std::string& line) override {
        unattended.push_back(line);
        return true;
    }
    bool HandlingEnd(const wavenest::CommandQueue&) const override { return false; }
    void HoldLaunches() override {}

    // The sequence `name` ran through: the entries up to its END go, and its
    // handler has the result.
    void End(const std::string& name) {
        for (int i = 0; i <= main.lastIndex; ++i) {
            const wavenest::QueuedCommand entry = main.slots[static_cast<std::size_t>(i)];
            if (!entry.IsEnd() || entry.commandLine != name) continue;
            for (int j = 0; j <= i; ++j) wavenest::AdvanceQueue(main, false);
            if (entry.onEnd) entry.onEnd({});
            return;
        }
        ADD_FAILURE() << name << " is not queued";
    }
    bool Holds(const std::string& name) const {
        for (int i = 0; i <= main.lastIndex; ++i)
            if (main.slots[static_cast<std::size_t>(i)].commandLine == name) return true;
        return false;
    }

    wavenest::CommandQueue main, clients;
    std::vector<std::string> unattended;
};

// Waits that run at once; work for later is kept until the test runs it.
class Waits final : public wavenest::HotspotWait {
public:
    void During(const std::function<void()>& step) override {
        step();
        if (auto click = std::exchange(duringNext, nullptr)) click();
    }
    void Pause(unsigned long milliseconds) override {
        pauses.push_back(milliseconds);
        if (auto click = std::exchange(inPause, nullptr)) click();
    }
    bool Closing() const override { return false; }
    void Later(std::function<void()> work) override { later.push_back(std::move(work)); }
    void RunLater() {
        while (!later.empty()) {
            auto work = std::move(later.front());
            later.erase(later.begin());
            work();
        }
    }

    std::function<void()> duringNext;  // a click inside the next answer's wait
    std::function<void()> inPause;     // a click inside the next pause
    std::vector<unsigned long> pauses;
    std::vector<std::function<void()>> later;
};

class Around final : public wavenest::HotspotSurroundings {
public:
    std::optional<wavenest::CheckedHotspotInputs> CheckStartInputs() override {
        return wavenest::CheckedHotspotInputs{"Cafe_Net", "password1"};
    }
    std::string SharedConnectionName() const override { return "Ethernet"; }
    void PrepareSharing() override {}
    void ApplySharingAfterStart() override {}
    std::string SharedConnection() const override { return {}; }
    bool ShareOnStart() const override { return false; }
    void DeleteWirelessProfiles() override {}
    void Tell(int textRow, int) override { told.push_back(textRow); }
    wavenest::TetheringAccessPoint MobileHotspotAccessPoint(const wavenest::CheckedHotspotInputs& inputs) const override {
        return {inputs.ssid, inputs.key, band, {}};
    }
    const wavenest::ExitSharingPlan& ExitPlan(bool hotspotRuns) override {
        plan.stopHotspot = hotspotRuns;
        return plan;
    }
    void ExitBegins() override {}

    std::vector<int> told;
    wavenest::ExitSharingPlan plan;
    std::optional<wavenest::TetheringBand> band;  // the one the view offers as chosen
};

// A view that writes down what it hears.
class Recorder final : public wavenest::HotspotListener {
public:
    void HotspotStarting(int row) override { heard.push_back("starting " + std::to_string(row)); }
    void HotspotStarted() override { heard.push_back("started"); }
    void HotspotStartFailed(int row) override { heard.push_back("start failed " + std::to_string(row)); }
    void HotspotStartRefused() override { heard.push_back("start refused"); }
    void HotspotStopping() override { heard.push_back("stopping"); }
    void HotspotStopped() override { heard.push_back("stopped"); }
    void HotspotStopFailed() override { heard.push_back("stop failed"); }
    void HotspotSeen(wavenest::HostedNetworkState state, bool may) override {
        heard.push_back(std::string(state == wavenest::HostedNetworkState::started ? "seen on" : "seen off") +
                        (may ? "" : " (kept)"));
    }
    void HotspotRunsOn() override { heard.push_back("runs on"); }
    void HotspotClientsChanged() override { heard.push_back("clients"); }
    void HotspotWayChanged() override { heard.push_back("way"); }
    void HotspotVerdictGiven() override { heard.push_back("verdict"); }
    void HotspotKeyRead() override { heard.push_back("key"); }
    void HotspotClientsUnread() override { heard.push_back("clients unread"); }
    void MobileHotspotFactsSeen(const wavenest::TetheringFacts&) override { ++factsSeen; }

    std::vector<std::string> heard;
    int factsSeen = 0;
};

class HotspotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(simhost::SaveMachine(machine.Folder(), simhost::MachineFromProfile(simhost::Json::object()), nullptr));
        hotspot.AddListener(window);
        hotspot.AddListener(tray);
    }
    std::string MobileState() const {
        return (*simhost::ReadMachine(machine.Folder(), nullptr))["mobileHotspot"].value("state", "");
    }
    // The start-up verdict on a driver without hosted networks.
    void MobileHotspotWay() {
        hotspot.State().verdictWay = HotspotWay::mobileHotspot;
        hotspot.ChooseWay(false);
        (void)hotspot.MobileHotspot().Ask();
        window.heard.clear();
        tray.heard.clear();
    }

    wavenest::test::SimulatedMachine machine;
    HeldRunner runner;
    Waits waits;
    Around around;
    Recorder window, tray;
    wavenest::Hotspot hotspot{&runner, waits, around};
};

using Heard = std::vector<std::string>;

TEST_F(HotspotTest, AStopAskedDuringTheHostedNetworksStartRunsAfterIt) {
    hotspot.Start();
    ASSERT_TRUE(runner.Holds("CREATE_AND_START"));
    EXPECT_EQ(hotspot.State().state, HotspotState::creating);
    hotspot.Stop();
    EXPECT_FALSE(runner.Holds("STOP_WIFI_BUTTON")) << "queued behind the Start's own work";
    runner.End("CREATE_AND_START");
    EXPECT_EQ(hotspot.State().state, HotspotState::running);
    EXPECT_FALSE(runner.Holds("STOP_WIFI_BUTTON")) << "not inside the Start's result";
    waits.RunLater();
    ASSERT_TRUE(runner.Holds("STOP_WIFI_BUTTON"));
    runner.End("STOP_WIFI_BUTTON");
    EXPECT_EQ(hotspot.State().state, HotspotState::none);
    EXPECT_FALSE(hotspot.Work().Busy());
    const Heard expected = {"starting " + std::to_string(wavenest::rowActivatingWifi),
                            "starting " + std::to_string(wavenest::rowCreatingHotspot), "started", "stopping",
                            "stopped"};
    EXPECT_EQ(window.heard, expected);
    EXPECT_EQ(tray.heard, expected) << "every view hears the same";
    EXPECT_EQ(waits.pauses, (std::vector<unsigned long>{330, 750}));
}

// A Stop the full queue cannot take ends at once: the clicks behind it are
// not held for ever.
TEST_F(HotspotTest, AStopTheQueueCannotTakeEndsItsTurn) {
    while (wavenest::Enqueue(runner.main, "cmd /c ver", "WLAN_STATUS")) {
    }
    hotspot.Stop();
    EXPECT_FALSE(hotspot.Work().Busy());
    hotspot.Start();  // its sequence has no room either: a failed creation
    EXPECT_FALSE(hotspot.Work().Busy());
    EXPECT_EQ(window.heard.back(), "start failed " + std::to_string(wavenest::rowCouldNotCreate));
}

// A click inside a wait of the Mobile hotspot's work runs after that work.
TEST_F(HotspotTest, TheMobileHotspotsClicksTakeTheirTurns) {
    struct Case {
        const char* name;
        bool startFirst;  // else it runs, and the first click is Stop
        bool inPause;     // the second click lands in the Stop's pause, else in the system's answer
        const char* mobileAfter;
        Heard heard;
    } cases[] = {
        {"Stop during the Start's answer", true, false, "off",
         {"starting " + std::to_string(wavenest::rowCreatingHotspot), "started", "seen on", "clients", "stopping",
          "stopped"}},
        {"Start during the Stop's answer", false, false, "on",
         {"stopping", "stopped", "starting " + std::to_string(wavenest::rowCreatingHotspot), "started", "seen on",
          "clients"}},
        {"Start during the Stop's pause", false, true, "on",
         {"stopping", "stopped", "starting " + std::to_string(wavenest::rowCreatingHotspot), "started", "seen on",
          "clients"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MobileHotspotWay();
        if (!c.startFirst) {
            hotspot.Start();
            ASSERT_EQ(MobileState(), "on");
            window.heard.clear();
            tray.heard.clear();
        }
        const auto second = [&] { c.startFirst ? hotspot.Stop() : hotspot.Start(); };
        (c.inPause ? waits.inPause : waits.duringNext) = second;
        c.startFirst ? hotspot.Start() : hotspot.Stop();
        EXPECT_FALSE(waits.inPause || waits.duringNext) << "clicked";
        waits.RunLater();
        EXPECT_EQ(MobileState(), c.mobileAfter);
        EXPECT_EQ(window.heard, c.heard);
        EXPECT_EQ(tray.heard, c.heard);
        EXPECT_EQ(hotspot.State().way, HotspotWay::mobileHotspot);
        hotspot.Stop();  // for the next case
        ASSERT_EQ(MobileState(), "off");
    }
}

// One kept on from the last exit, on a driver that hosts networks, then
// turned off in the system's settings: the refresh that sees it off gives
// the way back to the hosted network, and the exit has nothing to stop.
TEST_F(HotspotTest, AMobileHotspotFoundRunningAndGoneGivesTheWayBack) {
    ASSERT_TRUE(simhost::UpdateMachine(machine.Folder(), [](simhost::Json& m) {
        m["mobileHotspot"]["state"] = "on";
        return true;
    }, nullptr));
    const auto facts = hotspot.MobileHotspot().Ask();
    ASSERT_TRUE(facts && facts->state == wavenest::TetheringState::on);
    hotspot.ChooseWay(true);
    EXPECT_EQ(hotspot.State().way, HotspotWay::mobileHotspot);
    hotspot.State().state = HotspotState::running;

    ASSERT_TRUE(simhost::UpdateMachine(machine.Folder(), [](simhost::Json& m) {
        m["mobileHotspot"]["state"] = "off";
        return true;
    }, nullptr));
    window.heard.clear();
    hotspot.Refresh();
    EXPECT_EQ(hotspot.State().way, HotspotWay::hostedNetwork);
    EXPECT_EQ(hotspot.State().state, HotspotState::none);
    EXPECT_EQ(window.heard, (Heard{"way", "seen off", "clients"}));
    EXPECT_TRUE(hotspot.Backend().ReadsHostedNetworkStatus());
}

// The Mobile hotspot's Start configures what the surroundings choose, every
// view hears the system's facts, and a refusal goes to the surroundings' box
// as its own row after the views heard the failure.
TEST_F(HotspotTest, TheMobileHotspotsChoicesFactsAndRefusalsGoOut) {
    ASSERT_TRUE(simhost::UpdateMachine(machine.Folder(), [](simhost::Json& m) {
        m["switches"]["windowsBuild"] = "24H2";
        return true;
    }, nullptr));
    MobileHotspotWay();
    around.band = wavenest::TetheringBand::twoPointFourGigahertz;
    hotspot.Start();
    ASSERT_EQ(MobileState(), "on");
    EXPECT_EQ((*simhost::ReadMachine(machine.Folder(), nullptr))["mobileHotspot"].value("band", ""),
              "twoPointFourGigahertz");
    EXPECT_GT(window.factsSeen, 0);
    EXPECT_EQ(tray.factsSeen, window.factsSeen);
    EXPECT_TRUE(around.told.empty());
    hotspot.Stop();
    ASSERT_EQ(MobileState(), "off");

    ASSERT_TRUE(simhost::UpdateMachine(machine.Folder(), [](simhost::Json& m) {
        m["switches"]["mobileHotspotNextStart"] = "wiFiDeviceOff";
        return true;
    }, nullptr));
    window.heard.clear();
    hotspot.Start();
    EXPECT_EQ(MobileState(), "off");
    EXPECT_EQ(window.heard.front(), "starting " + std::to_string(wavenest::rowCreatingHotspot));
    EXPECT_NE(std::find(window.heard.begin(), window.heard.end(),
                        "start failed " + std::to_string(wavenest::rowCouldNotStart)),
              window.heard.end());
    EXPECT_EQ(around.told, std::vector<int>{wavenest::rowTetheringWifiOff});
}

}  // namespace

// The exit's stop of the hosted network asks the system nothing: a network
// counts as running until nothing since the last sign of one can have left
// it on, whatever the state shows after a failure.
TEST_F(HotspotTest, TheExitCountsAHostedNetworkOnUntilNothingCanHaveLeftItOn) {
    auto& hosted = hotspot.HostedNetwork();
    const std::string started = "    SSID name              : \"Cafe\"\n    Status                 : Started\n";
    const std::string notStarted = "    SSID name              : \"Cafe\"\n    Status                 : Not started\n";
    EXPECT_FALSE(hotspot.MayRun());

    hosted.OnWlanStatusResult(started, "", 0);  // found running at start-up
    EXPECT_EQ(hotspot.State().state, HotspotState::running);
    hotspot.Stop();
    hosted.OnStopWifiButtonResult("", "The hosted network couldn't be stopped.\n", 1);
    EXPECT_EQ(hotspot.State().state, HotspotState::none) << "ready to start again, as shown";
    EXPECT_TRUE(hotspot.MayRun()) << "a Stop the system refused may leave it on";

    wavenest::ResetQueue(runner.main);
    hosted.OnWlanStatusResult(notStarted, "", 0);
    EXPECT_FALSE(hotspot.MayRun()) << "the system says none runs";

    hosted.OnWlanStatusResult(started, "", 0);
    hosted.setUp = [](const std::string&, const std::string&) {
        return wavenest::HostedNetworkSetupResult{wavenest::HostedNetworkSetup::refused, 5, 0};
    };
    hotspot.Start();  // a new name for the network that runs, refused
    EXPECT_EQ(hotspot.State().state, HotspotState::none);
    EXPECT_FALSE(hotspot.Work().Busy());
    EXPECT_TRUE(hotspot.MayRun()) << "the network found running was never stopped";

    hosted.setUp = [](const std::string&, const std::string&) {
        return wavenest::HostedNetworkSetupResult{wavenest::HostedNetworkSetup::done, 0, 0};
    };
    wavenest::ResetQueue(runner.main);
    hotspot.Stop();
    runner.End("STOP_WIFI_BUTTON");
    EXPECT_FALSE(hotspot.MayRun()) << "stopped";
    waits.RunLater();
    hotspot.Start();
    ASSERT_TRUE(runner.Holds("CREATE_AND_START"));
    hosted.OnStartWifi1Result("", "", 1);
    EXPECT_FALSE(hotspot.Work().Busy());
    EXPECT_FALSE(hotspot.MayRun()) << "a network that runs starts again without fault: none runs";
}
