// The main window as built, and the handlers it owns.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "frame_fixture.h"
#include "ui/window_text.h"

namespace {

wxString Tip(wxWindow* w) {
    return w->GetToolTip() ? w->GetToolTip()->GetTip() : wxString();
}

bool Masked(wxTextCtrl* field) {
    return field->HasFlag(wxTE_PASSWORD);
}

}  // namespace

TEST_F(FrameTest, ControlsStartWithTheirEnabledState) {
    struct Case {
        wxWindow* control;
        bool enabled;
    };
    const Case cases[] = {
        {frame->StaticText1, false}, {frame->TextCtrl1, false},     {frame->StaticText2, false},
        {frame->TextCtrl2, false},   {frame->StaticText3, false},   {frame->Choice1, false},
        {frame->BitmapButton1, false}, {frame->CheckBox1, false},   {frame->CheckBox2, false},
        {frame->Button1, false},     {frame->Button2, false},       {frame->StaticText4, false},
        {frame->Button3, false},     {frame->Grid1, false},         {frame->StaticText6, false},
        {frame->Button5, false},     {frame->BitmapButton2, true},  {frame->StaticText12, true},
        {frame->Button4, true},      {frame->StaticText13, true},   {frame->StaticText7, true},
        {frame->Choice2, true},      {frame->CheckBox3, true},      {frame->CheckBox4, true},
        {frame->CheckBox5, true},    {frame->CheckBox6, true},      {frame->CheckBox7, true},
        {frame->HtmlWindow1, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.control->IsThisEnabled(), c.enabled) << c.control->GetName();
    // With no settings file the first-run defaults tick these four.
    for (wxCheckBox* box : {frame->CheckBox1, frame->CheckBox4, frame->CheckBox5, frame->CheckBox7})
        EXPECT_TRUE(box->GetValue()) << box->GetName();
    for (wxCheckBox* box : {frame->CheckBox2, frame->CheckBox3, frame->CheckBox6})
        EXPECT_FALSE(box->GetValue()) << box->GetName();
}

TEST_F(FrameTest, WindowShowsTheEnglishTextsAndItsFixedParts) {
    EXPECT_EQ(frame->GetTitle(), "Wavenest Router");
    EXPECT_EQ(frame->GetClientSize().GetWidth(), 400);
    ASSERT_EQ(frame->Notebook1->GetPageCount(), 4u);
    const char* titles[] = {"Configuration", "Connected clients", "Settings", "About"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(frame->Notebook1->GetPageText(i), titles[i]);
    EXPECT_EQ(frame->StaticText12->GetLabel(), "No HotSpot is active");
    EXPECT_EQ(frame->hotspotLabelRow, 72);
    EXPECT_EQ(frame->StaticText7->GetLabel(), "-");
    EXPECT_EQ(frame->StaticText7->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(frame->StaticText13->GetLabel(), "* There is no activated Hotspot ");
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 0);
    EXPECT_EQ(frame->Grid1->GetColLabelValue(0), "IP");
    EXPECT_EQ(frame->Grid1->GetColLabelValue(1), "MAC");
    EXPECT_EQ(frame->StatusBar1->GetFieldsCount(), 2);
    EXPECT_EQ(frame->StatusBar1->GetStatusText(1), "v2.9.5");
    EXPECT_EQ(frame->statusText->GetName(), "staticText");
    EXPECT_EQ(frame->statusText->GetPosition(), wxPoint(2, 5));
    EXPECT_EQ(frame->Choice2->GetCount(), 5u);
    EXPECT_EQ(frame->Choice2->GetSelection(), 0);
    EXPECT_EQ(Tip(frame->BitmapButton2), "View password");
    EXPECT_EQ(Tip(frame->BitmapButton1), "Refresh connections list");
    EXPECT_TRUE(frame->refresh.IsOk());
    EXPECT_EQ(frame->refresh.GetSize(), wxSize(32, 32));
    EXPECT_EQ(frame->viewPass.GetSize(), wxSize(16, 16));
    EXPECT_TRUE(frame->secondTimer.IsRunning());
    EXPECT_EQ(frame->secondTimer.GetInterval(), 1000);
    EXPECT_FALSE(frame->idleWakeTimer.IsRunning());
}

TEST_F(FrameTest, ViewPasswordRevealsThenMasksKeepingTextCaretAndEnabledState) {
    for (const bool enabled : {false, true}) {
        frame->TextCtrl2->Enable(enabled);
        frame->TextCtrl2->ChangeValue("s3cret pass");
        frame->TextCtrl2->SetInsertionPoint(4);
        ASSERT_TRUE(Masked(frame->TextCtrl2));

        Click(frame->BitmapButton2, wxEVT_BUTTON);
        EXPECT_TRUE(frame->passwordVisible);
        EXPECT_FALSE(Masked(frame->TextCtrl2));
        EXPECT_EQ(Tip(frame->BitmapButton2), "Hide password");

        Click(frame->BitmapButton2, wxEVT_BUTTON);
        EXPECT_FALSE(frame->passwordVisible);
        EXPECT_TRUE(Masked(frame->TextCtrl2));
        EXPECT_EQ(Tip(frame->BitmapButton2), "View password");

        wxTextCtrl* field = frame->TextCtrl2;
        EXPECT_EQ(field->GetValue(), "s3cret pass");
        EXPECT_EQ(field->GetInsertionPoint(), 4);
        EXPECT_EQ(field->IsThisEnabled(), enabled);
        EXPECT_EQ(field->GetId(), WavenestFrame::ID_TEXTCTRL2);
        EXPECT_EQ(field->GetName(), "ID_TEXTCTRL2");
        EXPECT_EQ(field->GetPosition(), wxPoint(120, 48));
        EXPECT_EQ(field->GetSize(), wxSize(248, 21));
        EXPECT_EQ(Shown(WavenestFrame::ID_TEXTCTRL2), field);
    }
}

TEST_F(FrameTest, UncheckingRememberGreysStartWithProgramButKeepsItTicked) {
    frame->CheckBox1->Enable();
    frame->CheckBox2->Enable();
    frame->CheckBox2->SetValue(true);
    ClickCheckBox(frame->CheckBox1, true);
    EXPECT_TRUE(frame->CheckBox2->IsThisEnabled());

    ClickCheckBox(frame->CheckBox1, false);
    EXPECT_FALSE(frame->CheckBox2->IsThisEnabled());
    EXPECT_TRUE(frame->CheckBox2->GetValue());

    ClickCheckBox(frame->CheckBox1, true);
    EXPECT_TRUE(frame->CheckBox2->IsThisEnabled());
    EXPECT_TRUE(frame->CheckBox2->GetValue());
}

TEST_F(FrameTest, AutoRefreshBoxSetsTheFlag) {
    EXPECT_TRUE(frame->autoRefreshClients);  // on until the settings say otherwise
    ClickCheckBox(frame->CheckBox7, false);
    EXPECT_FALSE(frame->autoRefreshClients);
    ClickCheckBox(frame->CheckBox7, true);
    EXPECT_TRUE(frame->autoRefreshClients);
}

TEST_F(FrameTest, ClientsPageWithoutHotspotShowsNoClients) {
    frame->StaticText7->SetLabel("3");
    frame->StaticText7->SetForegroundColour(*wxBLACK);
    frame->StaticText13->SetLabel(wxEmptyString);
    frame->clientTable.lastClientIndex = 2;
    frame->refreshInterval = 9;

    frame->Notebook1->SetSelection(1);
    wxYield();
    EXPECT_EQ(frame->StaticText7->GetLabel(), "-");
    EXPECT_EQ(frame->StaticText7->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(frame->StaticText13->GetLabel(), "* There is no activated Hotspot ");
    EXPECT_EQ(frame->refreshInterval, 30);
    EXPECT_EQ(frame->clientTable.lastClientIndex, -1);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 0);
}

TEST_F(FrameTest, ClientsPageWithHotspotRefreshesOnTheNextTickUnlessBusy) {
    struct Case {
        bool busy;
        long expectedNext;
    };
    for (const Case c : {Case{false, 17}, Case{true, 26}}) {
        frame->Notebook1->SetSelection(0);
        wxYield();
        frame->hotspotState = 1;
        frame->engine->clientsRefreshBusy = c.busy;
        frame->elapsedSeconds = 17;
        frame->nextRefreshAt = 100;
        frame->StaticText13->SetLabel("* There is no activated Hotspot ");

        frame->Notebook1->SetSelection(1);
        wxYield();
        EXPECT_EQ(frame->refreshInterval, 9);
        EXPECT_EQ(frame->nextRefreshAt, c.expectedNext) << "busy " << c.busy;
        EXPECT_EQ(frame->StaticText13->GetLabel().empty(), !c.busy);

        frame->Notebook1->SetSelection(2);
        wxYield();
        EXPECT_EQ(frame->refreshInterval, 30);
    }
}

TEST_F(FrameTest, EachStatusKindShowsTheTextInItsColour) {
    struct Case {
        wavenest::StatusKind kind;
        wxColour colour;
    };
    const Case cases[] = {{wavenest::StatusKind::error, wxColour(255, 0, 0)},
                          {wavenest::StatusKind::progress, wxColour(0, 0, 0)},
                          {wavenest::StatusKind::ready, wxColour(0, 0, 255)}};
    for (const auto& c : cases) {
        frame->PaintStatus("a message & more", c.kind);
        EXPECT_EQ(frame->statusText->GetLabel(), "a message & more");
        EXPECT_EQ(frame->statusText->GetForegroundColour(), c.colour);
        EXPECT_TRUE(frame->statusText->IsShown());
        EXPECT_EQ(frame->statusText->GetPosition(), wxPoint(2, 5));
    }
}

// The status line is as wide as its text, whatever it showed before, and
// stays on the status bar: every row it shows, in every language.
TEST_F(FrameTest, EveryStatusRowShowsWholeInEveryLanguage) {
    const int statusRows[] = {19, 20, 21, 22, 23, 24, 26, 41, 42, 53, 54, 55, 56, 57,
                              58, 59, 63, 64, 65, 69, 70, 101, 102, 103};
    for (int language = 0; language < wavenest::languageCount; ++language) {
        ChooseLanguage(language);
        // From the shortest text to the longest and back.
        for (const bool widening : {true, false}) {
            std::vector<int> rows(std::begin(statusRows), std::end(statusRows));
            std::sort(rows.begin(), rows.end(), [&](int a, int b) {
                const auto wa = frame->statusText->GetTextExtent(RowText(a)).x;
                const auto wb = frame->statusText->GetTextExtent(RowText(b)).x;
                return widening ? wa < wb : wa > wb;
            });
            for (const int row : rows) {
                frame->ShowStatus(row, wavenest::StatusKind::ready);
                const wxString text = frame->statusText->GetLabel();
                const wxRect shown = frame->statusText->GetRect();
                const wxSize needed = frame->statusText->GetTextExtent(text);
                EXPECT_GE(shown.width, needed.x) << language << " " << text;
                EXPECT_GE(shown.height, needed.y) << language << " " << text;
                EXPECT_LE(shown.GetRight(), frame->StatusBar1->GetClientSize().x) << language << " " << text;
            }
        }
    }
}

TEST_F(FrameTest, ClosingWritesTheLastDriverReport) {
    const std::string report = "Interface name: Wi-Fi\nHosted network supported  : Yes\n";
    frame->lastDriversOutput = report;
    const auto path = scratch / "wlan_info.txt";
    { std::ofstream(path) << "an older, longer report that must not survive\n"; }
    delete frame;
    frame = nullptr;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), report);
    frame = new WavenestFrame(nullptr);  // for TearDown
    frame->files.programFolder = scratch.string() + "/";
}
