// The Settings page's reset and the fixed-address box as the window handles
// them: what is refused, with which message, and what stays as it was.
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include <fstream>
#include <vector>

#include "app/constants.h"
#include "system/system_operations.h"
#include "frame_fixture.h"
#include "simulated_host.h"

namespace {

class SettingsPageTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Probe(frame).messageBox() = [this](const wxString& text, const wxString& caption) {
            shown.push_back(text + " | " + caption);
        };
    }
    wxDialog* OpenDialog() const {
        for (wxWindow* child : frame->GetChildren())
            if (auto* d = dynamic_cast<wxDialog*>(child); d && d->IsShown()) return d;
        return nullptr;
    }
    int OpenDialogs() const {
        int n = 0;
        for (wxWindow* child : frame->GetChildren())
            if (dynamic_cast<wxDialog*>(child) && child->IsShown()) ++n;
        return n;
    }
    std::vector<wxString> shown;
};

}  // namespace

TEST_F(SettingsPageTest, TheResetIsRefusedWhileAHotspotExistsAndRunsOncePerRun) {
    Probe(frame).hotspot().state = wavenest::HotspotState::creating;
    Ui(frame).settingsPage->updateCheckBox->SetValue(false);
    Click(Ui(frame).settingsPage->resetWifiButton, wxEVT_BUTTON);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Wi-Fi settings cannot be reseted while a hotspot is active | Message");
    EXPECT_FALSE(Probe(frame).settings().resetDone);
    EXPECT_FALSE(Ui(frame).settingsPage->updateCheckBox->GetValue());

    Probe(frame).hotspot().state = wavenest::HotspotState::none;
    Click(Ui(frame).settingsPage->resetWifiButton, wxEVT_BUTTON);
    EXPECT_TRUE(Probe(frame).settings().resetDone);
    EXPECT_TRUE(Ui(frame).settingsPage->updateCheckBox->GetValue());
    EXPECT_TRUE(Ui(frame).settingsPage->keepActiveBox->GetValue());
    EXPECT_EQ(Probe(frame).statusLine().row, 65);
    EXPECT_EQ(Probe(frame).statusLine().kind, wavenest::StatusKind::ready);
    EXPECT_EQ(shown.size(), 1u);

    Click(Ui(frame).settingsPage->resetWifiButton, wxEVT_BUTTON);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "A reset has already been done | Message");
}

TEST_F(SettingsPageTest, TheFixedAddressBoxAsksFirstAndIsUndoneWhileAHotspotExists) {
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    ClickCheckBox(Ui(frame).settingsPage->selfAssignBox, true);
    EXPECT_FALSE(Ui(frame).settingsPage->selfAssignBox->GetValue());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "To apply this option the running hotspot must be first stoped! | Message");
    EXPECT_EQ(OpenDialogs(), 0);

    // No hotspot: the box stays cleared until the question is answered.
    Probe(frame).hotspot().state = wavenest::HotspotState::none;
    ClickCheckBox(Ui(frame).settingsPage->selfAssignBox, true);
    EXPECT_FALSE(Ui(frame).settingsPage->selfAssignBox->GetValue());
    EXPECT_EQ(OpenDialogs(), 1);

    // An unknown sharing address: YES is refused with its message.
    Probe(frame).network().icsScopeAddress = "[*.*.*.*]";
    Probe(frame).network().hostedAdapterGuid = "{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}";
    wxDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetClientSize(), wxSize(319, 124));
    wxWindow* yes = wxWindow::FindWindowByName("ID_BUTTON1", dialog);
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes->GetLabel(), "YES");
    Click(yes, wxEVT_BUTTON);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(Ui(frame).settingsPage->selfAssignBox->GetValue());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].StartsWith("The hotspot's IP address is not known yet.")) << shown[1];
    EXPECT_EQ(OpenDialogs(), 0);
}

// The question is modeless: a Start can run while it is open. YES then finds a
// hotspot and changes nothing, as a click on the box would have.
TEST_F(SettingsPageTest, YesAfterAHotspotWasStartedMeanwhileChangesNothing) {
    Probe(frame).network().icsScopeAddress = "192.168.137.1";
    Probe(frame).network().hostedAdapterGuid = "{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}";
    for (const auto state : {wavenest::HotspotState::creating, wavenest::HotspotState::running}) {
        Probe(frame).hotspot().state = wavenest::HotspotState::none;
        ClickCheckBox(Ui(frame).settingsPage->selfAssignBox, true);
        wxDialog* dialog = OpenDialog();
        ASSERT_TRUE(dialog);
        Probe(frame).hotspot().state = state;
        shown.clear();

        Click(wxWindow::FindWindowByName("ID_BUTTON1", dialog), wxEVT_BUTTON);
        wxTheApp->ProcessIdle();

        EXPECT_FALSE(Ui(frame).settingsPage->selfAssignBox->GetValue()) << static_cast<int>(state);
        EXPECT_FALSE(Probe(frame).network().ipConfigurationBusy) << static_cast<int>(state);
        EXPECT_EQ(shown,
                  std::vector<wxString>{"To apply this option the running hotspot must be first stoped! | Message"})
            << static_cast<int>(state);
        EXPECT_EQ(OpenDialogs(), 0) << static_cast<int>(state);
    }
}

// The reset script puts the hosted adapter back to an automatic address when
// it is given the adapter's name: the fixed address it had is gone, and the
// box and the stored option must not claim otherwise.
TEST_F(SettingsPageTest, TheResetForgetsTheFixedAddressItTakesAway) {
    SimulatedHost host;
    ASSERT_TRUE(host.ok);
    wavenest::RegistryKey::Create(wavenest::productKey, wavenest::RegistryAccess::full);
    std::filesystem::create_directories(scratch / "resources");
    std::ofstream(scratch / "resources" / "reset.bat") << "@echo off\r\n";
    struct Case {
        const char* connection;
        bool fixedAfter;
    };
    for (const Case& c : {Case{"Local Area Connection* 12", false}, Case{"", true}}) {
        Probe(frame).settings().resetDone = false;
        Probe(frame).hotspot().state = wavenest::HotspotState::none;
        Probe(frame).network().hostedConnectionName = c.connection;
        Ui(frame).settingsPage->selfAssignBox->SetValue(true);
        wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueSelfAssignIPAddress, "1");

        Click(Ui(frame).settingsPage->resetWifiButton, wxEVT_BUTTON);

        ASSERT_TRUE(Probe(frame).settings().resetDone) << c.connection;
        EXPECT_EQ(Ui(frame).settingsPage->selfAssignBox->GetValue(), c.fixedAfter) << c.connection;
        EXPECT_EQ(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueSelfAssignIPAddress),
                  c.fixedAfter ? "1" : "ERR0R")
            << c.connection;
    }
}
