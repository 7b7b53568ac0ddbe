// The system's Mobile hotspot standing in for a driver without hosted
// networks, in the window, on a simulated machine. Only the Mobile hotspot is
// the machine's here: no command runs (the queues keep what is put in them),
// and the start-up verdict is delivered as its sequence delivers it.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/constants.h"
#include "frame_fixture.h"
#include "system/system_operations.h"
#include "ui/mobile_hotspot_options.h"
#include "ui/settings_page.h"
#include "ui/details_window.h"
#include "hotspot/hotspot_commands.h"
#include "hotspot/start_stop_state.h"
#include "simulated_host.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

namespace {

const wxColour red(255, 0, 0);
const wxColour blue(0, 0, 255);
const std::string driverWithoutHostedNetworks =
    "Interface name: Wi-Fi\n\n    Driver                    : Simulated\n"
    "    Hosted network supported  : No\n";

class MobileHotspotWindowTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Probe(frame).secondTimer().Stop();
        Probe(frame).engine().sleep = [](unsigned long) {};
        Probe(frame).messageBox() = [this](const wxString& text, const wxString&) { boxes.push_back(text); };
        Probe(frame).showNotice() = [this](const wxString& title, const wxString&) { notices.push_back(title); };
        Ui(frame).clientsPage->notifyBox->SetValue(true);
        wavenest::ResetQueue(Probe(frame).engine().mainQueue);
    }
    void TearDown() override {
        FrameTest::TearDown();
        host.reset();
    }

    // A machine whose driver hosts no network, `switches` set, and the verdict on it.
    void Inspect(const std::vector<std::pair<std::string, std::string>>& switches = {}) {
        host.reset();  // an old machine going would take the new one's place with it
        host = std::make_unique<SimulatedHost>();
        ASSERT_TRUE(host->ok);
        ASSERT_EQ(host->Set("hostedNetworkSupported", "false"), 0);
        for (const auto& [key, value] : switches) ASSERT_EQ(host->Set(key, value), 0);
        Probe(frame).hotspotOwner().OnWlanInfoResult(driverWithoutHostedNetworks, {}, 0);
        wavenest::ResetQueue(Probe(frame).engine().mainQueue);  // the inspection's own status queries
    }

    void Fill(const wxString& connection) {
        Ui(frame).configurationPage->networkName->ChangeValue("Cafe_Net");
        Ui(frame).configurationPage->password->ChangeValue("password1");
        Ui(frame).configurationPage->sharedConnection->Clear();
        // One connected connection (the choice's shape for one), then the ad hoc item.
        const wxString adHoc = RowText(wavenest::rowAdHocItem);
        Ui(frame).configurationPage->sharedConnection->Append(connection == adHoc ? wxString("Ethernet") : connection);
        Ui(frame).configurationPage->sharedConnection->Append(adHoc);
        Ui(frame).configurationPage->sharedConnection->SetStringSelection(connection);
    }

    void ClickStart() { Click(Ui(frame).configurationPage->startButton, wxEVT_BUTTON); }

    // The details window's values by row, opened with the Details button and closed again.
    std::map<int, wxString> DetailsShown() {
        Click(Ui(frame).configurationPage->detailsButton, wxEVT_BUTTON);
        DetailsWindow* details = nullptr;
        for (wxWindow* child : frame->GetChildren())
            if (auto* d = dynamic_cast<DetailsWindow*>(child); d && !d->IsBeingDeleted()) details = d;
        std::map<int, wxString> shown;
        if (!details) return shown;
        for (int r = 0; r < details->valuesGrid->GetNumberRows(); ++r) shown[r] = details->valuesGrid->GetCellValue(r, 1);
        details->Destroy();
        return shown;
    }

    bool InputsEnabled() const {
        return Ui(frame).configurationPage->networkName->IsEnabled() &&
               Ui(frame).configurationPage->password->IsEnabled() &&
               Ui(frame).configurationPage->sharedConnection->IsEnabled() &&
               Ui(frame).configurationPage->startButton->IsEnabled();
    }
    wxString Status() const { return Ui(frame).statusText->GetLabel(); }
    std::string MobileState() const { return host->Machine()["mobileHotspot"].value("state", ""); }
    // What runs now: the network it was started with.
    std::string RunningSsid() const { return host->Machine()["mobileHotspot"].value("runningSsid", ""); }

    // The Mobile hotspot turned on behind the window's back (in the system's
    // settings, or kept from the last exit), with the configuration Windows made up.
    void TurnOnInTheSystem() const {
        nlohmann::json machine = host->Machine();
        machine["mobileHotspot"]["state"] = "on";
        machine["mobileHotspot"]["runningSsid"] = "LAPTOP-7H2KQ9 5371";
        machine["mobileHotspot"]["runningPassphrase"] = "4r9#T2qm";
        machine["mobileHotspot"]["connection"] = "Ethernet";
        std::ofstream(host->folder + "/machine.json") << machine.dump();
    }

    std::unique_ptr<SimulatedHost> host;
    std::vector<wxString> boxes;
    std::vector<wxString> notices;
};

}  // namespace

TEST_F(MobileHotspotWindowTest, StartAndStopRunTheMobileHotspotWithTheHostedNetworksPicture) {
    Inspect();
    EXPECT_EQ(Status(), RowText(wavenest::rowReadyMobileHotspot));
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), blue);
    EXPECT_TRUE(InputsEnabled());

    Fill("Ethernet");
    ClickStart();
    EXPECT_EQ(MobileState(), "on");
    EXPECT_EQ(host->Machine()["mobileHotspot"].value("ssid", ""), "Cafe_Net");
    EXPECT_EQ(host->Machine()["mobileHotspot"].value("passphrase", ""), "password1");
    EXPECT_EQ(Status(), RowText(wavenest::rowHotspotRunning));
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "Cafe_Net" + RowText(wavenest::rowIsActive));
    EXPECT_TRUE(Ui(frame).configurationPage->stopButton->IsEnabled());
    EXPECT_TRUE(Ui(frame).configurationPage->detailsButton->IsEnabled());
    EXPECT_FALSE(Ui(frame).configurationPage->startButton->IsEnabled());
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "0");
    EXPECT_EQ(Probe(frame).engine().mainQueue.lastIndex, -1) << "nothing queued for netsh";

    // The details: what the Mobile hotspot runs, the key it was given, the
    // connection it shares; no BSSID or channel (the system does not say).
    std::map<int, wxString> shown = DetailsShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "Cafe_Net");
    EXPECT_EQ(shown[1], "8");
    EXPECT_EQ(shown[2], "WPA2-Personal");
    EXPECT_EQ(shown[3], "CCMP");
    EXPECT_EQ(shown[4], "");
    EXPECT_EQ(shown[6], "");
    EXPECT_EQ(shown[7], "Ethernet");
    EXPECT_EQ(shown[8], "password1");

    // A hosted network status answering late says nothing of the Mobile hotspot.
    Probe(frame).hostedNetwork().OnWlanStatusResult("    Status                 : Not available\n", {}, 0);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "Cafe_Net" + RowText(wavenest::rowIsActive));
    EXPECT_TRUE(Ui(frame).configurationPage->stopButton->IsEnabled());

    // A client joins: the refresh lists it with its address and its name.
    ASSERT_EQ(host->Admin("client " + SimulatedHost::Quote(host->folder) + " add aa:bb:cc:00:00:07 192.168.137.50 Pixel-7"), 0);
    frame->LoadClients();
    ASSERT_EQ(Ui(frame).clientsPage->grid->GetNumberRows(), 1);
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(0, 0), "192.168.137.50");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(0, 1), "AA:BB:CC:00:00:07");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetCellValue(0, 2), "Pixel-7");
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "1");
    // The notices call it by its name, when it joins and when it has gone.
    ASSERT_EQ(host->Admin("client " + SimulatedHost::Quote(host->folder) + " remove aa:bb:cc:00:00:07"), 0);
    frame->LoadClients();
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetNumberRows(), 0);
    EXPECT_EQ(notices, (std::vector<wxString>{"Pixel-7 joined Cafe_Net", "Pixel-7 left Cafe_Net"}));

    Click(Ui(frame).configurationPage->stopButton, wxEVT_BUTTON);
    EXPECT_EQ(MobileState(), "off");
    EXPECT_EQ(Status(), RowText(wavenest::rowReadyToActivate));
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), RowText(wavenest::rowNoHotspotActive));
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsEnabled());
    EXPECT_FALSE(Ui(frame).configurationPage->detailsButton->IsEnabled());
    EXPECT_TRUE(InputsEnabled());
    EXPECT_TRUE(boxes.empty());
}

// Windows makes its Mobile hotspot from a connection profile: the chosen
// connection is shared where it has one, else the one that reaches the
// Internet, and the details name the one shared.
TEST_F(MobileHotspotWindowTest, TheDetailsNameTheConnectionTheSystemShares) {
    Inspect();
    Fill("Wi-Fi");
    ClickStart();
    EXPECT_EQ(host->Machine()["mobileHotspot"].value("connection", ""), "Wi-Fi");
    EXPECT_EQ(DetailsShown()[7], "Wi-Fi");
    Click(Ui(frame).configurationPage->stopButton, wxEVT_BUTTON);
    ASSERT_EQ(MobileState(), "off");

    // The system keeps no profile for the connected "Wi-Fi".
    nlohmann::json machine = host->Machine();
    ASSERT_EQ(machine["connections"][1].value("name", ""), "Wi-Fi");
    machine["connections"][1]["profile"] = nullptr;
    std::ofstream(host->folder + "/machine.json") << machine.dump();
    ClickStart();
    EXPECT_EQ(host->Machine()["mobileHotspot"].value("connection", ""), "Ethernet");
    EXPECT_EQ(DetailsShown()[7], "Ethernet");
    EXPECT_EQ(Status(), RowText(wavenest::rowHotspotRunning));
}

TEST_F(MobileHotspotWindowTest, AFailingStartShowsRow64AndGivesTheInputsBack) {
    Inspect({{"mobileHotspotNextStart", "wiFiDeviceOff"}});
    Fill("Ethernet");
    ClickStart();
    EXPECT_EQ(Status(), RowText(wavenest::rowCouldNotStart));
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), red);
    EXPECT_TRUE(InputsEnabled());
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsEnabled());
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
    EXPECT_EQ(MobileState(), "off");
}

TEST_F(MobileHotspotWindowTest, TheAdHocItemStartsNothingAndSaysWhy) {
    Inspect();
    Fill(RowText(wavenest::rowAdHocItem));
    ClickStart();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], RowText(wavenest::rowMobileHotspotNeedsConnection));
    EXPECT_EQ(MobileState(), "off");
    EXPECT_TRUE(InputsEnabled());
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
    EXPECT_EQ(Status(), RowText(wavenest::rowReadyMobileHotspot));
}

TEST_F(MobileHotspotWindowTest, ACapabilityTurnedOffShowsRow42AndItsReason) {
    Inspect({{"mobileHotspot", "disabledByGroupPolicy"}});
    EXPECT_EQ(Status(), RowText(wavenest::rowHostedNetworkUnsupported));
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), red);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), RowText(wavenest::rowMobileHotspotGroupPolicy));
    // What to do about it, when pointed at.
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetToolTipText(),
              RowText(wavenest::rowCapabilityAdviceGroupPolicy));
    // The reason follows a change of language.
    ChooseLanguage(wavenest::languageFrench);
    EXPECT_EQ(
        Ui(frame).configurationPage->hotspotLabel->GetLabel(),
        wxString::FromUTF8(wavenest::LanguageText(wavenest::languageFrench, wavenest::rowMobileHotspotGroupPolicy)));
}

// A Stop the system refuses: the hotspot still runs, so the window says the
// stop failed and keeps the running picture with Stop offered again; the
// exit, asking the system, still stops it ("Keep hotspot active" cleared).
TEST_F(MobileHotspotWindowTest, AFailedStopKeepsTheRunningPictureAndTheExitStillStopsIt) {
    Inspect();
    Fill("Ethernet");
    ClickStart();
    ASSERT_EQ(MobileState(), "on");
    ASSERT_EQ(host->Set("mobileHotspotNextStop", "unknown"), 0);
    Click(Ui(frame).configurationPage->stopButton, wxEVT_BUTTON);
    EXPECT_EQ(MobileState(), "on");
    EXPECT_EQ(Status(), RowText(wavenest::rowCouldNotStop));
    EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), red);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "Cafe_Net" + RowText(wavenest::rowIsActive));
    EXPECT_TRUE(Ui(frame).configurationPage->stopButton->IsEnabled());
    EXPECT_FALSE(Ui(frame).configurationPage->startButton->IsEnabled());
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::running);

    // Whatever the window's picture: the picture of a stopped one misleads no exit.
    Probe(frame).hotspot().state = wavenest::HotspotState::none;
    Ui(frame).settingsPage->keepActiveBox->SetValue(false);
    Probe(frame).StopMobileHotspotAtExit();
    EXPECT_EQ(MobileState(), "off");
}

// A Mobile hotspot already on keeps its network until it stops: Start stops
// it first, so that the name and password asked for are the ones that run.
TEST_F(MobileHotspotWindowTest, StartStopsANetworkAlreadyOnBeforeConfiguringTheNewOne) {
    Inspect();
    TurnOnInTheSystem();
    Fill("Ethernet");
    ClickStart();
    EXPECT_EQ(MobileState(), "on");
    EXPECT_EQ(RunningSsid(), "Cafe_Net");
    EXPECT_EQ(host->Machine()["mobileHotspot"].value("runningPassphrase", ""), "password1");
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "Cafe_Net" + RowText(wavenest::rowIsActive));
    const std::string journal = host->Journal();
    const auto stop = journal.find("tethering stop"), configure = journal.find("tethering configure");
    ASSERT_NE(stop, std::string::npos) << journal;
    EXPECT_LT(stop, configure) << journal;
}

// Kept on at the last exit, on a machine whose driver hosts networks itself:
// the window shows it running and Stop reaches it; stopped, the driver's
// hosted network is the way again.
TEST_F(MobileHotspotWindowTest, OneKeptOnShowsRunningWhateverTheDriverSays) {
    host = std::make_unique<SimulatedHost>();
    ASSERT_TRUE(host->ok);
    TurnOnInTheSystem();
    Probe(frame).hotspotOwner().OnWlanInfoResult("Interface name: Wi-Fi\nHosted network supported  : Yes\n", {}, 0);
    wavenest::ResetQueue(Probe(frame).engine().mainQueue);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(),
              "LAPTOP-7H2KQ9 5371" + RowText(wavenest::rowIsActive));
    EXPECT_EQ(Status(), RowText(wavenest::rowHotspotRunning));
    EXPECT_TRUE(Ui(frame).configurationPage->stopButton->IsEnabled());

    Click(Ui(frame).configurationPage->stopButton, wxEVT_BUTTON);
    EXPECT_EQ(MobileState(), "off");
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), RowText(wavenest::rowNoHotspotActive));
    EXPECT_TRUE(InputsEnabled());
    EXPECT_EQ(Probe(frame).hotspot().way, wavenest::HotspotWay::hostedNetwork);
}

// Kept on at the last exit on a machine whose driver hosts networks, then
// turned off in the system's settings: the refresh that shows it off gives
// the way back to the hosted network, which a Start then uses.
TEST_F(MobileHotspotWindowTest, OneFoundRunningAndTurnedOffInTheSystemGivesTheWayBack) {
    host = std::make_unique<SimulatedHost>();
    ASSERT_TRUE(host->ok);
    TurnOnInTheSystem();
    Probe(frame).hotspotOwner().OnWlanInfoResult("Interface name: Wi-Fi\nHosted network supported  : Yes\n", {}, 0);
    wavenest::ResetQueue(Probe(frame).engine().mainQueue);
    ASSERT_EQ(Status(), RowText(wavenest::rowHotspotRunning));

    nlohmann::json machine = host->Machine();
    machine["mobileHotspot"]["state"] = "off";
    std::ofstream(host->folder + "/machine.json") << machine.dump();
    frame->LoadClients();
    EXPECT_EQ(Probe(frame).hotspot().way, wavenest::HotspotWay::hostedNetwork);
    EXPECT_EQ(Status(), RowText(wavenest::rowReadyToManage));
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), RowText(wavenest::rowNoHotspotActive));
    EXPECT_TRUE(InputsEnabled());

    Fill(RowText(wavenest::rowAdHocItem));
    ClickStart();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::creating);
    EXPECT_TRUE(wavenest::StartQueued(Probe(frame).engine().mainQueue)) << "the hosted network's Start";
    EXPECT_EQ(MobileState(), "off");
}

// A click inside a wait of the other's work, on the Mobile hotspot: it runs
// after that work has ended, never inside it; the window ends showing what
// the machine runs, and the exit leaves nothing on.
struct ClickCase {
    const char* name;
    bool foundRunning;    // kept on at the last exit, on a driver that hosts networks
    char first, during;   // 'S' Start, 'P' Stop
    unsigned long pause;  // the designed pause the second click lands in; 0: the system's answer
    const char* mobileAfter;
    wavenest::HotspotState stateAfter;
    wavenest::HotspotWay wayAfter;
};

class MobileHotspotClickTest : public MobileHotspotWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MobileHotspotClickTest, AClickDuringTheOthersWaitRunsAfterIt) {
    const ClickCase& c = GetParam();
    if (c.foundRunning) {
        host = std::make_unique<SimulatedHost>();
        ASSERT_TRUE(host->ok);
        TurnOnInTheSystem();
        Probe(frame).hotspotOwner().OnWlanInfoResult("Interface name: Wi-Fi\nHosted network supported  : Yes\n", {}, 0);
        wavenest::ResetQueue(Probe(frame).engine().mainQueue);
    } else {
        Inspect();
        if (c.first == 'P') {
            Fill("Ethernet");
            ClickStart();
            ASSERT_EQ(MobileState(), "on");
        }
    }
    Fill("Ethernet");
    const auto click = [this](char what) {
        wxWindow* button = what == 'S' ? static_cast<wxWindow*>(Ui(frame).configurationPage->startButton)
                                       : Ui(frame).configurationPage->stopButton;
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    bool clicked = false;
    std::unique_ptr<OneShot> during;
    if (c.pause) {
        Probe(frame).engine().sleep = [&](unsigned long ms) {
            if (ms != c.pause || clicked) return;
            clicked = true;
            click(c.during);
        };
    } else {
        ASSERT_EQ(host->Set("mobileHotspotAnswerMs", "300"), 0);
        during = std::make_unique<OneShot>([&] {
            clicked = true;
            click(c.during);
        });
        during->StartOnce(50);
    }
    click(c.first);
    // Until both clicks' work has ended and the queries behind a hosted
    // network's Start have answered.
    ASSERT_TRUE(RunUntil([&] {
        const auto& engine = Probe(frame).engine();
        return clicked && !Probe(frame).hotspotWork().Busy() && engine.mainQueue.lastIndex < 0 &&
               engine.mainQueue.Idle() && !engine.HandlingEnd(engine.mainQueue);
    }));
    ASSERT_EQ(host->Set("mobileHotspotAnswerMs", "0"), 0);

    EXPECT_EQ(MobileState(), c.mobileAfter);
    EXPECT_EQ(Probe(frame).hotspot().state, c.stateAfter);
    EXPECT_EQ(Probe(frame).hotspot().way, c.wayAfter);
    const bool running = c.stateAfter == wavenest::HotspotState::running;
    EXPECT_EQ(Status(), RowText(running ? wavenest::rowHotspotRunning : wavenest::rowReadyToActivate));
    EXPECT_EQ(Ui(frame).configurationPage->stopButton->IsEnabled(), running);
    const bool hosted = c.wayAfter == wavenest::HotspotWay::hostedNetwork;
    if (running && !hosted) {
        EXPECT_EQ(RunningSsid(), "Cafe_Net");
    }
    EXPECT_EQ(host->Machine()["hostedNetwork"].value("status", ""), hosted ? "Started" : "Not started");

    Ui(frame).settingsPage->keepActiveBox->SetValue(false);
    Probe(frame).StopMobileHotspotAtExit();
    EXPECT_EQ(MobileState(), "off");
}

INSTANTIATE_TEST_SUITE_P(
    EachMoment, MobileHotspotClickTest,
    ::testing::Values(
        // Stop, then Start in the Stop's pause: the Mobile hotspot is off, and
        // the way is the hosted network's again, which starts.
        ClickCase{"StartInTheStopsPause", true, 'P', 'S', 750, "off", wavenest::HotspotState::running,
                  wavenest::HotspotWay::hostedNetwork},
        // Start, then Stop while the system answers: the Stop after the Start.
        ClickCase{"StopInTheStartsAnswer", false, 'S', 'P', 0, "off", wavenest::HotspotState::none,
                  wavenest::HotspotWay::mobileHotspot},
        ClickCase{"StartInTheStopsAnswer", false, 'P', 'S', 0, "on", wavenest::HotspotState::running,
                  wavenest::HotspotWay::mobileHotspot}),
    [](const auto& info) { return std::string(info.param.name); });

// Every refusal the system can give a start gets its own row, with what to
// do, in a box beside the status line's "couldn't be started".
TEST_F(MobileHotspotWindowTest, EveryRefusalOfAStartShowsItsOwnRow) {
    const std::pair<const char*, int> refusals[] = {
        {"unknown", wavenest::rowTetheringUnknown},
        {"mobileBroadbandDeviceOff", wavenest::rowTetheringMobileBroadbandOff},
        {"wiFiDeviceOff", wavenest::rowTetheringWifiOff},
        {"entitlementCheckTimeout", wavenest::rowTetheringEntitlementTimeout},
        {"entitlementCheckFailure", wavenest::rowTetheringEntitlementFailure},
        {"operationInProgress", wavenest::rowTetheringInProgress},
        {"bluetoothDeviceOff", wavenest::rowTetheringBluetoothOff},
        {"networkLimitedConnectivity", wavenest::rowTetheringLimitedConnectivity},
        {"alreadyOn", wavenest::rowTetheringAlreadyOn},
        {"radioRestriction", wavenest::rowTetheringRadioRestriction},
        {"bandInterference", wavenest::rowTetheringBandInterference},
        {"99", wavenest::rowTetheringUnknown},  // a status added after this program
    };
    for (const auto& [status, row] : refusals) {
        SCOPED_TRACE(status);
        boxes.clear();
        Inspect({{"mobileHotspotNextStart", status}});
        Fill("Ethernet");
        ClickStart();
        EXPECT_EQ(Status(), RowText(wavenest::rowCouldNotStart));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], RowText(row));
        EXPECT_TRUE(InputsEnabled());
    }
}

// The band chosen on the Settings page reaches the system; one the radio
// cannot take beside this computer's Wi-Fi connection is refused in words.
TEST_F(MobileHotspotWindowTest, TheChosenBandIsAppliedAndItsInterferenceSaid) {
    Inspect({{"windowsBuild", "24H2"}, {"wifiConnectionBand", "twoPointFourGigahertz"}});
    MobileHotspotOptions* options = Ui(frame).settingsPage->mobileHotspotOptions;
    ASSERT_TRUE(options->IsShown());
    ASSERT_EQ(options->band->GetCount(), 3u);  // Auto, 2.4 and 5 GHz: the adapter's
    options->band->SetSelection(2);
    Click(options->band, wxEVT_CHOICE);
    options->security->SetSelection(2);
    Click(options->security, wxEVT_CHOICE);
    Fill("Ethernet");
    ClickStart();
    EXPECT_EQ(host->Machine()["mobileHotspot"].value("band", ""), "fiveGigahertz");
    EXPECT_EQ(MobileState(), "off");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], RowText(wavenest::rowTetheringBandInterference));

    // Auto runs, with WPA3 alone: the details say so (the QR code's type follows them).
    options->band->SetSelection(0);
    Click(options->band, wxEVT_CHOICE);
    ClickStart();
    EXPECT_EQ(MobileState(), "on");
    EXPECT_EQ(host->Machine()["mobileHotspot"].value("security", ""), "wpa3");
    EXPECT_EQ(DetailsShown()[2], "WPA3-Personal");
    // Remembered: a new window offers the same.
    EXPECT_EQ(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueMobileHotspotBand), "auto");
    EXPECT_EQ(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueMobileHotspotSecurity), "wpa3");
}

// Only what the Windows build offers shows, in the place of the
// fixed-address box; the hosted network's way shows none of it.
TEST_F(MobileHotspotWindowTest, TheSettingsShowOnlyWhatTheSystemOffers) {
    EXPECT_FALSE(Ui(frame).settingsPage->mobileHotspotOptions->IsShown()) << "before any verdict";
    const struct {
        const char* build;
        bool band, security, timeoutSwitch;
    } builds[] = {{"1909", false, false, false}, {"2004", true, false, true}, {"24H2", true, true, true}};
    for (const auto& b : builds) {
        SCOPED_TRACE(b.build);
        Inspect({{"windowsBuild", b.build}});
        MobileHotspotOptions* options = Ui(frame).settingsPage->mobileHotspotOptions;
        const bool any = b.band || b.security || b.timeoutSwitch;
        EXPECT_EQ(options->IsShown(), any);
        EXPECT_EQ(Ui(frame).settingsPage->ipConfigurationBox->IsShown(), !any);
        EXPECT_EQ(options->band->IsShown(), b.band);
        EXPECT_EQ(options->security->IsShown(), b.security);
        EXPECT_EQ(options->noConnectionsTimeoutBox->IsShown(), b.timeoutSwitch);
    }
}

// The box is Windows' own switch: ticking it changes the system, and a
// change made in the system's settings shows when the page is shown again.
TEST_F(MobileHotspotWindowTest, TheNoDeviceBoxIsWindowsOwnSetting) {
    Inspect();
    wxCheckBox* box = Ui(frame).settingsPage->mobileHotspotOptions->noConnectionsTimeoutBox;
    EXPECT_TRUE(box->GetValue());  // Windows' default
    box->SetValue(false);
    Click(box, wxEVT_CHECKBOX);
    EXPECT_EQ(host->Machine()["mobileHotspot"].value("noConnectionsTimeout", true), false);
    EXPECT_FALSE(box->GetValue());

    nlohmann::json machine = host->Machine();
    machine["mobileHotspot"]["noConnectionsTimeout"] = true;
    std::ofstream(host->folder + "/machine.json") << machine.dump();
    wxShowEvent shown(Ui(frame).settingsPage->GetId(), true);
    shown.SetEventObject(Ui(frame).settingsPage);
    Ui(frame).settingsPage->GetEventHandler()->ProcessEvent(shown);
    EXPECT_TRUE(box->GetValue());
}
