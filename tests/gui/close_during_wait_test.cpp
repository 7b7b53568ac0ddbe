// Closing the main window while one of its handlers waits for a script or a
// tool: the window lives until the handler is done, then goes, with the exit
// work done. And a client refresh whose command cannot start ends.
#include <wx/bmpbuttn.h>
#include <wx/evtloop.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "frame_fixture.h"

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Tools first on PATH (the script hosts, cmd, reg and netsh) that note their
// command line and take two seconds: long enough for a close to arrive inside.
class SlowTools {
public:
    explicit SlowTools(const std::filesystem::path& scratch) : log_(scratch / "tools.log") {
        namespace fs = std::filesystem;
        const fs::path bin = scratch / "bin";
        fs::create_directories(bin);
        for (const char* tool : {"cmd", "wscript", "cscript", "reg", "netsh"}) {
            const fs::path path = bin / tool;
            std::ofstream(path) << "#!/bin/sh\nprintf '%s %s\\n' \"${0##*/}\" \"$*\" >> \"" << log_.string()
                                << "\"\nsleep 2\n";
            fs::permissions(path, fs::perms::owner_all);
        }
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
    }
    ~SlowTools() { ::setenv("PATH", oldPath_.c_str(), 1); }
    std::string Log() const { return ReadWhole(log_); }

private:
    std::filesystem::path log_;
    std::string oldPath_;
};

class CloseDuringWaitTest : public FrameTest {
protected:
    // A click's command event, without the yield after it (which would carry
    // out the close before the test looks).
    static void Press(wxWindow* control) {
        wxCommandEvent event(wxEVT_BUTTON, control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }

    void SetUp() override {
        FrameTest::SetUp();
        Probe(frame).secondTimer().Stop();
        Probe(frame).engine().sleep = [](unsigned long) {};
        Probe(frame).messageBox() = [](const wxString&, const wxString&) {};
        wavenest::ResetQueue(Probe(frame).engine().mainQueue);
        Probe(frame).hostedNetwork().Own().lastDriversOutput = "the last driver report\n";
    }

    // Runs `handler` with a close of the window arriving 50 ms into it, and
    // checks that the window outlived the handler and went afterwards.
    void CloseInside(const std::function<void()>& handler) {
        wxWeakRef<WavenestFrame> alive(frame);
        OneShot close([this] { frame->Close(); });
        close.StartOnce(50);
        handler();
        EXPECT_FALSE(close.IsRunning()) << "the close came inside the wait";
        ASSERT_TRUE(alive) << "the window was freed under the waiting handler";
        EXPECT_FALSE(frame->IsEnabled()) << "greyed out while the close waits";
        ASSERT_TRUE(RunUntil([&] { return !alive; })) << "the window went after the wait";
        frame = nullptr;  // gone with the toolkit; nothing left for TearDown
        EXPECT_EQ(ReadWhole(scratch / "wlan_info.txt"), "the last driver report\n") << "the exit work ran";
    }
};

}  // namespace

TEST_F(CloseDuringWaitTest, DuringTheConnectionRefresh) {
    const SlowTools tools(scratch);
    std::ofstream(Probe(frame).files().dataFolder + "lconn.vbs") << "' the connection script\n";
    Ui(frame).configurationPage->refreshConnectionsButton->Enable();
    CloseInside([this] { Press(Ui(frame).configurationPage->refreshConnectionsButton); });
    EXPECT_NE(tools.Log().find("lconn.vbs"), std::string::npos);
}

TEST_F(CloseDuringWaitTest, DuringTheSharingScriptOfAStartWhichThenQueuesNothing) {
    const SlowTools tools(scratch);
    std::ofstream(Probe(frame).files().dataFolder + "ics.vbs") << "' the sharing script\n";
    Probe(frame).network().sharing.sharingActive = true;  // an old sharing the start removes first
    Probe(frame).network().sharing.sharedConnection = "Old";
    Ui(frame).configurationPage->networkName->ChangeValue("Cafe");
    Ui(frame).configurationPage->password->ChangeValue("secret123");
    Ui(frame).configurationPage->sharedConnection->Append("Without Internet access(Ad-hoc)");
    Ui(frame).configurationPage->sharedConnection->SetSelection(0);
    Ui(frame).configurationPage->startButton->Enable();
    CloseInside([this] {
        Press(Ui(frame).configurationPage->startButton);
        EXPECT_EQ(Probe(frame).engine().mainQueue.lastIndex, -1) << "no hotspot created for a closing window";
        EXPECT_EQ(Probe(frame).hotspot().state, wavenest::HotspotState::none);
    });
    EXPECT_NE(tools.Log().find("ics.vbs"), std::string::npos);
}

TEST_F(CloseDuringWaitTest, DuringTheFixedAddressToolsWhichAllRun) {
    const SlowTools tools(scratch);
    Probe(frame).network().hostedAdapterGuid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    Probe(frame).network().icsScopeAddress = "192.168.137.1";
    Ui(frame).settingsPage->selfAssignBox->SetValue(true);
    CloseInside([this] { frame->ApplyIpConfiguration(); });
    const std::string log = tools.Log();
    EXPECT_NE(log.find("reg export"), std::string::npos) << log;
    EXPECT_NE(log.find("mode=disallow"), std::string::npos) << "the change went to its end:\n" << log;
}

// Without "cmd" on PATH the refresh's first command cannot start: the refresh
// ends there, and the next one can be asked for.
TEST_F(FrameTest, AClientRefreshWhoseCommandCannotStartEnds) {
    wavenest::ResetQueue(Probe(frame).engine().mainQueue);
    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Click(Ui(frame).clientsPage->refreshButton, wxEVT_BUTTON);
        EXPECT_FALSE(frame->ClientsRefreshBusy()) << attempt;
        EXPECT_EQ(Probe(frame).engine().clientsQueue.lastIndex, -1) << attempt;
    }
}
