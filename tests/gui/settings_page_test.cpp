// The Settings page's reset and the fixed-address box as the window handles
// them: what is refused, with which message, and what stays as it was.
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include <fstream>
#include <vector>

#include "app/constants.h"
#include "app/system_operations.h"
#include "frame_fixture.h"
#include "simulated_host.h"

namespace {

class SettingsPageTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        frame->messageBox = [this](const wxString& text, const wxString& caption) {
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
    frame->hotspotState = 0;
    frame->CheckBox4->SetValue(false);
    Click(frame->Button5, wxEVT_BUTTON);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Wi-Fi settings cannot be reseted while a hotspot is active | Message");
    EXPECT_FALSE(frame->resetDone);
    EXPECT_FALSE(frame->CheckBox4->GetValue());

    frame->hotspotState = -1;
    Click(frame->Button5, wxEVT_BUTTON);
    EXPECT_TRUE(frame->resetDone);
    EXPECT_TRUE(frame->CheckBox4->GetValue());
    EXPECT_TRUE(frame->CheckBox5->GetValue());
    EXPECT_EQ(frame->statusRow, 65);
    EXPECT_EQ(frame->statusKind, wavenest::StatusKind::ready);
    EXPECT_EQ(shown.size(), 1u);

    Click(frame->Button5, wxEVT_BUTTON);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "A reset has already been done | Message");
}

TEST_F(SettingsPageTest, TheFixedAddressBoxAsksFirstAndIsUndoneWhileAHotspotExists) {
    frame->hotspotState = 1;
    ClickCheckBox(frame->CheckBox6, true);
    EXPECT_FALSE(frame->CheckBox6->GetValue());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "To apply this option the running hotspot must be first stoped! | Message");
    EXPECT_EQ(OpenDialogs(), 0);

    // No hotspot: the box stays cleared until the question is answered.
    frame->hotspotState = -1;
    ClickCheckBox(frame->CheckBox6, true);
    EXPECT_FALSE(frame->CheckBox6->GetValue());
    EXPECT_EQ(OpenDialogs(), 1);

    // An unknown sharing address: YES is refused with its message.
    frame->icsScopeAddress = "[*.*.*.*]";
    frame->hostedAdapterGuid = "{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}";
    wxDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetClientSize(), wxSize(319, 124));
    wxWindow* yes = wxWindow::FindWindowByName("ID_BUTTON1", dialog);
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes->GetLabel(), "YES");
    Click(yes, wxEVT_BUTTON);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(frame->CheckBox6->GetValue());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].StartsWith("The hotspot's IP address is not known yet.")) << shown[1];
    EXPECT_EQ(OpenDialogs(), 0);
}

// The question is modeless: a Start can run while it is open. YES then finds a
// hotspot and changes nothing, as a click on the box would have.
TEST_F(SettingsPageTest, YesAfterAHotspotWasStartedMeanwhileChangesNothing) {
    frame->icsScopeAddress = "192.168.137.1";
    frame->hostedAdapterGuid = "{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}";
    for (const int state : {0, 1}) {
        frame->hotspotState = -1;
        ClickCheckBox(frame->CheckBox6, true);
        wxDialog* dialog = OpenDialog();
        ASSERT_TRUE(dialog);
        frame->hotspotState = state;
        shown.clear();

        Click(wxWindow::FindWindowByName("ID_BUTTON1", dialog), wxEVT_BUTTON);
        wxTheApp->ProcessIdle();

        EXPECT_FALSE(frame->CheckBox6->GetValue()) << state;
        EXPECT_FALSE(frame->ipConfigurationBusy) << state;
        EXPECT_EQ(shown, std::vector<wxString>{"To apply this option the running hotspot must be first stoped! | Message"})
            << state;
        EXPECT_EQ(OpenDialogs(), 0) << state;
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
        frame->resetDone = false;
        frame->hotspotState = -1;
        frame->hostedConnectionName = c.connection;
        frame->CheckBox6->SetValue(true);
        wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueSelfAssignIPAddress, "1");

        Click(frame->Button5, wxEVT_BUTTON);

        ASSERT_TRUE(frame->resetDone) << c.connection;
        EXPECT_EQ(frame->CheckBox6->GetValue(), c.fixedAfter) << c.connection;
        EXPECT_EQ(wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueSelfAssignIPAddress),
                  c.fixedAfter ? "1" : "ERR0R")
            << c.connection;
    }
}
