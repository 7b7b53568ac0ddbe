#pragma once
// A fresh main window for each test, with the program folder pointed at a
// scratch folder so that the exit work writes nothing beside the test binary.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "system/system_operations.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/gui/frame_probe.h"
#include "language/language_table.h"

// Runs a function when the timer fires (StartOnce: inside a wait that
// dispatches events).
class OneShot : public wxTimer {
public:
    explicit OneShot(std::function<void()> f) : f_(std::move(f)) {}
    void Notify() override { f_(); }

private:
    std::function<void()> f_;
};

// Runs the toolkit's events, idle processing included, until `done` holds;
// false when the time ran out first.
inline bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    wxEventLoop loop;
    bool timedOut = false;
    OneShot checker([&] {
        timedOut = std::chrono::steady_clock::now() > deadline;
        if (timedOut || done()) loop.Exit();
    });
    checker.Start(5);
    loop.Run();
    checker.Stop();
    return !timedOut;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        wavenest::currentLanguage = 0;
        scratch = std::filesystem::temp_directory_path() /
                  ("wavenest-gui-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scratch);
        // The data folder the constructor prepares: the test's own.
        ::setenv("AppData", scratch.string().c_str(), 1);
        frame = new WavenestFrame(nullptr);
        Probe(frame).files().programFolder = scratch.string() + "/";
        // The protected working folder the scripts run from: the test's own.
        Probe(frame).files().dataFolder = (scratch / "work").string() + "/";
        EXPECT_TRUE(wavenest::SecureWorkFolder(Probe(frame).files().dataFolder));
        frame->Show();
        wxYield();
    }

    void TearDown() override {
        delete frame;
        wavenest::currentLanguage = 0;
        std::filesystem::remove_all(scratch);
    }

    // Delivers what a click on the control delivers: the command event, from
    // the control itself, so that it reaches the frame's connection by id.
    static void Click(wxWindow* control, wxEventType type, int intValue = 0) {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(intValue);
        control->GetEventHandler()->ProcessEvent(event);
        wxYield();
    }

    static void ClickCheckBox(wxCheckBox* box, bool checked) {
        box->SetValue(checked);
        Click(box, wxEVT_CHECKBOX, checked ? 1 : 0);
    }

    void ChooseLanguage(int language) {
        Ui(frame).settingsPage->language->SetSelection(language);
        Click(Ui(frame).settingsPage->language, wxEVT_CHOICE, language);
    }

    // The showing window with this id (the language switch leaves hidden twins).
    wxWindow* Shown(long id) const {
        wxWindow* found = nullptr;
        int count = 0;
        for (wxWindow* page :
             {static_cast<wxWindow*>(Ui(frame).configurationPage), static_cast<wxWindow*>(Ui(frame).clientsPage),
              static_cast<wxWindow*>(Ui(frame).settingsPage)}) {
            for (wxWindow* child : page->GetChildren()) {
                if (child->GetId() == id && child->IsShown()) {
                    found = child;
                    ++count;
                }
            }
        }
        EXPECT_EQ(count, 1) << "showing windows with one id";
        return found;
    }

    WavenestFrame* frame = nullptr;
    std::filesystem::path scratch;
};
